/*
 * Registers the audio source's data fields; volume has its own reader, so out-of-range numbers are
 * reported as errors while SetVolume clamps them.
 */
#include "audio/AudioTypes.h"

#include "audio/AudioSource.h"
#include "core/TypeRegistry.h"

namespace sky {

void RegisterAudioTypes(TypeRegistry& reg) {
    reg.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Custom("volume",
                [](AudioSource& self, const nlohmann::json& v, LoadContext&) -> std::string {
                    if (!v.is_number()) return "expected a number from 0 to 1";
                    const double d = v.get<double>();
                    // Both ends are allowed. Written as a negated range so that NaN, which fails
                    // every comparison, is refused too.
                    if (!(d >= 0.0 && d <= 1.0)) return "volume " + v.dump() + " is outside 0 to 1";
                    self.volume = static_cast<float>(d);
                    return {};
                })
        .Field("playOnEnable", &AudioSource::playOnEnable);
}

}  // namespace sky
