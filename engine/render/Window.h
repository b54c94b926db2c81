#pragma once
#include <memory>
#include <string>

#include <SDL2/SDL.h>

namespace sky {

struct WindowOptions {
    std::string title = "Skyhook";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // tests and screenshots: nothing appears on screen
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool gles = false;  // OpenGL ES 3.0 context instead of desktop 3.3 core
};

// The SDL window and its GL context. Without a display SDL's offscreen driver (EGL) is used.
class Window {
public:
    // Returns nullptr and fills error when no window or GL context can be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (differs from the window size on high-DPI screens).
    int width() const;
    int height() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool hidden() const { return options_.hidden; }
    bool gles() const { return options_.gles; }
    // -1 adaptive, 1 vsync, 0 off: what the driver accepted.
    int swapInterval() const { return swapInterval_; }
    const std::string& videoDriver() const { return driver_; }

    void MakeCurrent();
    void Swap();
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowOptions options_;
    bool fullscreen_ = false;
    int swapInterval_ = 0;
    std::string driver_;
};

}  // namespace sky
