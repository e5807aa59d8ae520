/* Keeps the WM_STATE property of a display's top-level windows as a window
 * manager would (Normal once mapped, Withdrawn once unmapped) on a display
 * that runs none, and does nothing else: no focus, no placement, no frames.
 * Wine waits up to two seconds for that property to change whenever it hides
 * a window it considers managed; with it kept, a hide takes no wait.
 *
 *   wm_state_keeper        (on $DISPLAY, until the display closes)
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

/* A window may be gone before its property is set. */
static int ignore_error(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

int main(void)
{
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    XSetErrorHandler(ignore_error);
    Atom wm_state = XInternAtom(display, "WM_STATE", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (;;) {
        XEvent event;
        Window window;
        long state;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            window = event.xmap.window;
            state = NormalState;
        } else if (event.type == UnmapNotify && !event.xunmap.send_event) {
            window = event.xunmap.window;
            state = WithdrawnState;
        } else {
            continue;
        }
        long data[2] = { state, None };
        XChangeProperty(display, window, wm_state, wm_state, 32, PropModeReplace, (unsigned char *)data, 2);
        XFlush(display);
    }
}
