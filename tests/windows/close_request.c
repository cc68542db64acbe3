/* Waits for a top-level X window with the given title, then asks it to close the way a window
 * manager does (a WM_DELETE_WINDOW message), so that the program sees an ordinary close.
 * Usage: close_request TITLE SECONDS; exit 0 once the request is sent, 1 when no such window
 * came in time, 2 without a display. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int has_title(Display *display, Window window, const char *title)
{
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *value = NULL;
    int same = 0;
    if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &value) == Success && value) {
        same = strcmp((const char *)value, title) == 0;
        XFree(value);
        if (same)
            return 1;
    }
    char *name = NULL;
    if (XFetchName(display, window, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

static Window find_window(Display *display, Window parent, const char *title)
{
    Window root, up, *children = NULL;
    unsigned int count = 0;
    if (has_title(display, parent, title))
        return parent;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = find_window(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: close_request TITLE SECONDS\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "close_request: no X display\n");
        return 2;
    }
    const time_t deadline = time(NULL) + atoi(argv[2]);
    Window window = 0;
    while (!(window = find_window(display, DefaultRootWindow(display), argv[1]))) {
        if (time(NULL) > deadline) {
            fprintf(stderr, "close_request: no window titled \"%s\" within %s s\n", argv[1], argv[2]);
            return 1;
        }
        usleep(200 * 1000);
    }
    /* Let the program finish drawing its first frame before it is asked to close. */
    sleep(2);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    printf("close_request: asked window 0x%lx \"%s\" to close\n", (unsigned long)window, argv[1]);
    XCloseDisplay(display);
    return 0;
}
