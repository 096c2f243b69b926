// Start-up to the first complete frame on screen, as the display server sees
// it: starts a program on $DISPLAY, watches the root window's damage (every
// drawing that changes what is on screen, through the XDamage extension) and
// reports the time from the start to the last change of the first burst of
// drawing, once nothing has changed for a quiet spell. Then it ends the
// program and reports its peak resident memory.
//
//   first_frame [--quiet MS] -- PROGRAM [ARGUMENT...]
// prints "first frame <ms> ms, peak memory <KiB> KiB".
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double now()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char **argv)
{
    double quiet = 500;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--quiet") == 0 && first + 1 < argc)
            quiet = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_frame [--quiet MS] -- PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame: the display has no XDamage\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }

    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("first_frame: exec");
        _exit(127);
    }
    double lastChange = -1;
    const double giveUp = start + 60000;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify)
                lastChange = now();
        }
        const double t = now();
        if (lastChange >= 0 && t - lastChange >= quiet)
            break;
        if (t > giveUp) {
            std::fprintf(stderr, "first_frame: nothing was drawn\n");
            kill(child, SIGKILL);
            return 1;
        }
        const double wait = lastChange >= 0 ? quiet - (t - lastChange) : 100;
        poll(&connection, 1, static_cast<int>(wait) + 1);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_frame: the program ended before its first frame\n");
            return 1;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    std::printf("first frame %.2f ms, peak memory %ld KiB\n", lastChange - start, usage.ru_maxrss);
    return 0;
}
