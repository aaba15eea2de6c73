#pragma once
// One advert's content as a source delivers it: what to draw and what a tap
// opens. Pictures are drawn by the interface renderer from the subject and
// colour (AdPicture.h); no image file is fetched.

#include "engine/Math.h"

#include <string>

namespace ads {

// What the picture shows.
enum class AdSubject { Car, Wheel, Upgrade };

struct AdCreative {
    AdSubject subject = AdSubject::Car;
    std::string title;    // the headline, e.g. the car's name
    std::string caption;  // one line under it, e.g. the price
    engine::Color color{0.85f, 0.2f, 0.15f, 1.0f};  // the subject's paint
    std::string target;   // what a tap opens, in the source's own terms (a catalogue key)
};

}  // namespace ads
