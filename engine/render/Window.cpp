/*
 * Opens an SDL window with a GL context and owns both until destruction. Create picks the video
 * driver, sets the GL attributes, makes the window, then the context, then the swap interval; each
 * step needs the ones before it. The other methods work on the handles it leaves behind.
 */
#include "render/Window.h"

#include <cstdlib>

#include "log/Log.h"

namespace sky {

namespace {

bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    auto set = [](const char* v) { const char* s = std::getenv(v); return s && *s; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string what) -> std::unique_ptr<Window> {
        if (error) *error = std::move(what);
        return nullptr;
    };
    // Headless machines (CI, servers) have no X or Wayland: render through EGL instead.
    if (!std::getenv("SDL_VIDEODRIVER") && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL picks its driver during this call, so the hint above has to come first. Video that is
    // already running is left as it is.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError() +
                    " (without a display set SDL_VIDEODRIVER=offscreen or run under xvfb-run -a)");

    // GL attributes are global to SDL and outlast a window, so values from an earlier one are
    // cleared before the new ones are set.
    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Hidden wins over fullscreen, and fullscreen_ below is taken from these flags rather than
    // from the options.
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // The destructor accepts null handles, so an early return below releases just what was made so
    // far.
    std::unique_ptr<Window> w(new Window());
    w->options_ = options;
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return fail(std::string("cannot create the window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        return fail(std::string("cannot create a ") + (options.gles ? "GL ES 3.0" : "GL 3.3 core") +
                    " context: " + SDL_GetError());
    w->fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;

    w->swapInterval_ = 0;
    if (options.vsync) {
        // Adaptive sync is tried first, then plain vsync; if the driver refuses both,
        // swapInterval_ stays 0. The call needs a current context, which SDL_GL_CreateContext has
        // just provided.
        if (SDL_GL_SetSwapInterval(-1) == 0) w->swapInterval_ = -1;
        else if (SDL_GL_SetSwapInterval(1) == 0) w->swapInterval_ = 1;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return w;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Falls back to the window size when no drawable size is reported.
    if (w <= 0) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (h <= 0) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warn("Window: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
        return;
    }
    // Reached only after SDL agreed, so a failed switch keeps the old state and a later call can
    // try again.
    fullscreen_ = on;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace sky
