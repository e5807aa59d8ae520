/* Sends mouse and keyboard input through the X server (the XTEST extension),
 * the way a user's hands give it: the server's pointer grab keeps reporting
 * the moves to the window that was pressed until the release. Started by a
 * test program under Wine for each batch of events; it writes DONE_FILE once
 * the server has taken every event.
 *
 *   x_input_agent DONE_FILE EVENT...
 *
 * EVENT is one word with its numbers after a colon:
 *   m:X,Y      the pointer to the root window's point X,Y
 *   b:N,D      button N (1 left, 2 middle, 3 right) down (D=1) or up (D=0)
 *   k:VK,D     the key of the Windows virtual-key code VK down or up
 *   w:MS       a pause of MS milliseconds
 * DONE_FILE gets "ok" or a line that says what failed.
 */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* The keysym of a Windows virtual-key code (0: none). */
static KeySym keysym_of(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return XK_0 + (vk - '0');
    if (vk >= 0x70 && vk <= 0x7B) /* F1 to F12 */
        return XK_F1 + (vk - 0x70);
    if (vk >= 0x60 && vk <= 0x69) /* the number pad's digits */
        return XK_KP_0 + (vk - 0x60);
    switch (vk) {
    case 0x08: return XK_BackSpace;
    case 0x09: return XK_Tab;
    case 0x0D: return XK_Return;
    case 0x10: case 0xA0: return XK_Shift_L;
    case 0xA1: return XK_Shift_R;
    case 0x11: case 0xA2: return XK_Control_L;
    case 0xA3: return XK_Control_R;
    case 0x12: case 0xA4: return XK_Alt_L;
    case 0xA5: return XK_Alt_R;
    case 0x13: return XK_Pause;
    case 0x14: return XK_Caps_Lock;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x21: return XK_Prior;
    case 0x22: return XK_Next;
    case 0x23: return XK_End;
    case 0x24: return XK_Home;
    case 0x25: return XK_Left;
    case 0x26: return XK_Up;
    case 0x27: return XK_Right;
    case 0x28: return XK_Down;
    case 0x2D: return XK_Insert;
    case 0x2E: return XK_Delete;
    case 0x5D: return XK_Menu;
    case 0x6A: return XK_KP_Multiply;
    case 0x6B: return XK_KP_Add;
    case 0x6D: return XK_KP_Subtract;
    case 0x6E: return XK_KP_Decimal;
    case 0x6F: return XK_KP_Divide;
    case 0xBA: return XK_semicolon;
    case 0xBB: return XK_equal;
    case 0xBC: return XK_comma;
    case 0xBD: return XK_minus;
    case 0xBE: return XK_period;
    case 0xBF: return XK_slash;
    case 0xC0: return XK_grave;
    case 0xDB: return XK_bracketleft;
    case 0xDC: return XK_backslash;
    case 0xDD: return XK_bracketright;
    case 0xDE: return XK_apostrophe;
    default: return 0;
    }
}

static int finish(const char *done_file, const char *text)
{
    char tmp[4096];
    snprintf(tmp, sizeof(tmp), "%s.part", done_file);
    FILE *f = fopen(tmp, "w");
    if (!f)
        return 1;
    fprintf(f, "%s\n", text);
    fclose(f);
    return rename(tmp, done_file) == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const char *done_file = argv[1];
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return finish(done_file, "no display");
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor))
        return finish(done_file, "no XTEST extension");
    char error[256] = "";
    for (int i = 2; i < argc && !error[0]; i++) {
        const char *event = argv[i];
        int a = 0, b = 0;
        if (sscanf(event, "m:%d,%d", &a, &b) == 2) {
            XTestFakeMotionEvent(display, -1, a, b, CurrentTime);
        } else if (sscanf(event, "b:%d,%d", &a, &b) == 2) {
            XTestFakeButtonEvent(display, (unsigned)a, b != 0, CurrentTime);
        } else if (sscanf(event, "k:%d,%d", &a, &b) == 2) {
            const KeySym keysym = keysym_of(a);
            const KeyCode keycode = keysym ? XKeysymToKeycode(display, keysym) : 0;
            if (!keycode)
                snprintf(error, sizeof(error), "no key for virtual-key code 0x%X", a);
            else
                XTestFakeKeyEvent(display, keycode, b != 0, CurrentTime);
        } else if (sscanf(event, "w:%d", &a) == 1) {
            XSync(display, False);
            struct timespec pause = {a / 1000, (long)(a % 1000) * 1000000L};
            nanosleep(&pause, NULL);
        } else {
            snprintf(error, sizeof(error), "unknown event %.64s", event);
        }
    }
    XSync(display, False);
    XCloseDisplay(display);
    return finish(done_file, error[0] ? error : "ok");
}
