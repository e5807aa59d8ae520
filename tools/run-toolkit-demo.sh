#!/usr/bin/env bash
# Builds and runs one of the toolkit's demo programs (not shipped):
#   frames   an MDI frame of the toolkit with its menu bar, a toolbar, a caption
#            bar, an outlook bar, a tasks pane, a toolbox, an output pane and
#            three children; print preview; full-screen mode; MDI tabs; two tab groups with the
#            outlook bar in toolbar mode; an app bar docked at the top of the
#            desktop and floating beside the frame
#   docking  a host frame with bars docked in rows on all four edges, docking
#            panes in groups on the left and at the bottom with their sliders
#            (one holding a tab window, one a tabbed bar), a floating frame of two panes and a floating bar,
#            auto-hidden panes on the right edge (one slid in); it saves its
#            layout on close and restores it on start (a second screenshot),
#            a third screenshot is taken during a smart-docking drag and a
#            fourth with the docking-state menu of a pane's caption open
#   planner  the planner view in a frame in its day, work-week, week and month
#            views beside a calendar that follows it, a new appointment typed
#            in after a double-click on a free slot, the calculator, date-time
#            and calendar menu button drop-downs open, the date-time control
#            with its check box and a month field edited with the keys, print
#            preview and the printed pages of the four print layouts
#   commandbars  a menu bar, toolbars docked in rows, at the left and at the
#            bottom with text labels, combo and edit box buttons, a toolbar
#            floated by its gripper with the mouse (and docked again), the bars
#            of a frame 240 pixels wide with their chevrons, a narrow bar with its
#            chevron open, a drop-down toolbar, and an MDI frame whose
#            menu bar carries a maximised child's buttons; a Format toolbar (font, size, colours)
#            and a tabbed toolbar; menu buttons with a three-level cascade, a
#            scrolling submenu and a tear-off submenu; a context menu with a logo band
#   ribbon   a ribbon in a frame: wide, a sub-menu, the gallery's popup, a
#            combo box's list, a colour popup, the quick access toolbar below,
#            the customize sheet and the keyboard dialog, narrow with collapsed
#            panels, a collapsed panel's popup, copies hidden behind the
#            customize button, the panels expanding as the frame widens again,
#            print preview, a maximized MDI child
#   customize  a frame with a menu bar and toolbars whose Tools menu opens the
#            customize sheet with the keyboard, context-menu, mouse and
#            user-tools managers present: the Tools menu with two user tools,
#            and one screenshot per page of the sheet
#
#   tools/run-toolkit-demo.sh frames|docking|planner|commandbars|ribbon|customize [--out-dir DIR] [--no-build]
#
# Without a display, Xvfb is started, the demo writes its screenshot PNGs into
# DIR (default build/demo) and exits, and their paths are printed. With a
# display, the docking and planner demos stay open until they are closed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
demo=${1:-}
case $demo in
  frames) shots=(frames-demo.png frames-demo-tooltip.png frames-demo-details.png frames-demo-maximized.png frames-demo-preview.png frames-demo-fullscreen.png frames-demo-tabs.png frames-demo-groups.png
                 frames-demo-appbar.png) ;;
  docking) shots=(docking-demo.png docking-demo-restored.png docking-demo-drag.png docking-demo-menu.png) ;;
  planner) shots=(planner-day.png planner-workweek.png planner-week.png planner-month.png planner-new-appointment.png
                  planner-new-appointment-done.png planner-calculator.png
                  planner-datetime.png planner-datetime-edit.png planner-calendar-button.png planner-preview.png planner-print-day.png
                  planner-print-dual.png planner-print-week.png planner-print-month.png) ;;
  commandbars) shots=(commandbars-demo.png commandbars-menu.png commandbars-cascade.png commandbars-scrolling.png
                      commandbars-context.png commandbars-format.png commandbars-fonts.png
                      commandbars-tabbed.png commandbars-floating.png commandbars-narrow.png commandbars-chevron.png commandbars-dropdown.png
                      commandbars-mdi.png) ;;
  ribbon) shots=(ribbon-wide.png ribbon-submenu.png ribbon-gallery.png ribbon-combo-list.png ribbon-color-popup.png
                 ribbon-qat-below.png ribbon-customize.png ribbon-keyboard.png ribbon-narrow.png
                 ribbon-panel-popup.png ribbon-qat-hidden.png ribbon-print-preview.png ribbon-mdi-maximized.png) ;;
  customize) shots=(customize-tools-menu.png customize-commands.png customize-toolbars.png customize-tools.png
                    customize-keyboard.png customize-menu.png customize-mouse.png customize-options.png) ;;
  *) echo "usage: run-toolkit-demo.sh frames|docking|planner|commandbars|ribbon|customize [--out-dir DIR] [--no-build]" >&2; exit 2 ;;
esac
shift
out="" build=1
while [ $# -gt 0 ]; do
  case $1 in
    --out-dir) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "run-toolkit-demo: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$build_root/demo
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 "$root/tools/build.sh" "${demo}_demo"
fi
exe=$build_root/x86_64/tests/${demo}_demo/${demo}_demo.exe
[ -f "$exe" ] || { echo "run-toolkit-demo: $exe not built" >&2; exit 1; }

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
if [ -n "${DISPLAY:-}" ] && [ "$demo" != frames ]; then
  orvisk_start_wine "$build_root/x86_64/wineprefix"
  orvisk_draw_own_frames no
  "$WINE" "$exe"
  exit 0
fi
own_display=0
[ -n "${DISPLAY:-}" ] || { orvisk_start_xvfb; own_display=1; }
orvisk_start_wine "$build_root/x86_64/wineprefix"
# Xvfb runs no window manager: without this the top-level frames' captions
# and borders, left to a window manager, stay black in the screenshots.
if [ "$own_display" = 1 ]; then orvisk_draw_own_frames yes; else orvisk_draw_own_frames no; fi
for f in "${shots[@]}"; do rm -f "$out/$f"; done
case $demo in
  frames) timeout 120 "$WINE" "$exe" --shots "Z:$out" </dev/null || true ;;
  docking)
    timeout 120 "$WINE" "$exe" --reset --screenshot "Z:$out/docking-demo.png" </dev/null || true
    timeout 120 "$WINE" "$exe" --screenshot "Z:$out/docking-demo-restored.png" </dev/null || true
    timeout 120 "$WINE" "$exe" --drag-screenshot "Z:$out/docking-demo-drag.png" </dev/null || true
    timeout 120 "$WINE" "$exe" --menu-screenshot "Z:$out/docking-demo-menu.png" </dev/null || true ;;
  commandbars) timeout 120 "$WINE" "$exe" --shots "Z:$out" </dev/null || true ;;
  planner) timeout 120 "$WINE" "$exe" --screenshots "Z:$out" </dev/null || true ;;
  ribbon|customize) timeout 120 "$WINE" "$exe" --shots "Z:$out" </dev/null || true ;;
esac
for f in "${shots[@]}"; do
  [ -f "$out/$f" ] || { echo "run-toolkit-demo: no $f written" >&2; exit 1; }
  echo "$out/$f"
done
