// The fuzzer's formats, one maker each.
#pragma once
#include <memory>

#include "fuzz_harness.h"

namespace fuzz {

// The registry key under which the formats keep the state they load.
const TCHAR kProfile[] = _T("Software\\Orvisk\\Fuzz\\");

std::unique_ptr<CFormat> NewUsageCounts();
std::unique_ptr<CFormat> NewUserTools();
std::unique_ptr<CFormat> NewRegistryObjects();
std::unique_ptr<CFormat> NewPlannerArchive();
std::unique_ptr<CFormat> NewToolbarButtons();
std::unique_ptr<CFormat> NewToolbarDrag();
std::unique_ptr<CFormat> NewMenuBarState();
std::unique_ptr<CFormat> NewMenuHashFile();
std::unique_ptr<CFormat> NewAccelerators();
std::unique_ptr<CFormat> NewTasksPane();
std::unique_ptr<CFormat> NewOutlookBar();
std::unique_ptr<CFormat> NewDockLayout();
// The dock layout with the mutations of its places only.
std::unique_ptr<CFormat> NewDockPlaces();
std::unique_ptr<CFormat> NewMdiTabGroups();

}  // namespace fuzz
