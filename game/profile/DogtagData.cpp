/*
 * Joins the numbers of a dogtag record with commas and splits such text again, one piece per pass.
 */
#include "game/profile/DogtagData.h"

#include "game/profile/SaveValueText.h"

namespace sky {

std::string DogtagData::ToString() const {
    std::string text = std::to_string(level);
    for (int place : places) {
        text += ',';
        text += std::to_string(place);
    }
    return text;
}

std::optional<DogtagData> DogtagData::FromString(std::string_view text) {
    DogtagData data;
    bool first = true;
    while (true) {
        const std::size_t comma = text.find(',');
        // At the last piece comma is npos, so substr takes all that is left and the loop ends
        // after it. "7,2,0" gives level 7, then places 2 and 0.
        const auto number = SaveValueText::ParseInt(text.substr(0, comma));
        if (!number) return std::nullopt;
        if (first)
            data.level = *number;
        else
            data.places.push_back(*number);
        first = false;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return data;
}

}  // namespace sky
