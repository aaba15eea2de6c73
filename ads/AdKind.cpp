/*
 * Turns a single advert kind into words for log messages; None and combinations of flags share the
 * default text.
 */
#include "ads/AdKind.h"

namespace ads {

std::string_view kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Banner: return "banner";
        case AdKind::RewardedVideo: return "rewarded video";
        default: return "combined kinds";
    }
}

}  // namespace ads
