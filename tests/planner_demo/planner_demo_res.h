/*
 * Defines the one numeric identifier of the demo as a plain macro.
 */
#pragma once
#define IDR_PLANNER_DEMO 3201
