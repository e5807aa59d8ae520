// Resource ids of the planner data model.
#pragma once

#define IDS_RAZP_INVALID_DATETIME 61593
