/*
 * Holds the one current set, built with its defaults on first use.
 */
#include "render/RenderSettings.h"

namespace sky {

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

}  // namespace sky
