#pragma once
#include <string>

namespace sky {
class Renderer;
class RenderSystem;
}  // namespace sky

// Draws the loaded level as one side view of its whole width, with its zones, soldiers,
// units and the helicopter's start marked, and writes it to file as a PNG.
// Returns the exit status: 0 written, 1 no renderer or the file cannot be written.
int WriteOverview(const std::string& file, sky::Renderer* renderer, sky::RenderSystem& render);
