#pragma once

// Turns SIGINT and SIGTERM into a request that the frame loop reads at the end of a frame,
// so a stopped run saves and shuts down like any other. SDL must be told to leave these
// signals alone (SDL_HINT_NO_SIGNAL_HANDLERS) before it starts, or it takes them back.
// A second signal of the same kind ends the program at once.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, or 0.
    static int received();
    static const char* name(int signal);
};
