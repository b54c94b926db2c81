#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The dogtag places found in one mission, in order of finding. Text form: the level,
// then ",place" for each place ("7,2,0"; a level with no places is just "7").
class DogtagData {
public:
    static constexpr std::size_t kMaxPlaces = 5;

    DogtagData() = default;
    DogtagData(int level, std::vector<int> places) : level(level), places(std::move(places)) {}

    std::string ToString() const;
    // Nothing when a piece is not a whole number.
    static std::optional<DogtagData> FromString(std::string_view text);

    bool operator==(const DogtagData&) const = default;

    int level = 0;
    std::vector<int> places;
};

}  // namespace sky
