/*
 * Supplies a single resource number as a macro for its includers.
 */
#pragma once
#define IDR_PLANNERTYPE 200
