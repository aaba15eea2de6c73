#pragma once
// The kinds of advert the mediation layer serves, as flags that combine
// (initialise for interstitials and banners together: Interstitial | Banner),
// and the two ways of showing one.

#include <string_view>

namespace ads {

enum class AdKind : unsigned {
    None = 0,
    Interstitial = 1u << 0,  // full screen, closed by the player
    Banner = 1u << 1,        // a strip at the top of the screen
    RewardedVideo = 1u << 2, // never served: the game offers no rewards for adverts
};

constexpr AdKind operator|(AdKind a, AdKind b) { return AdKind(unsigned(a) | unsigned(b)); }
constexpr AdKind operator&(AdKind a, AdKind b) { return AdKind(unsigned(a) & unsigned(b)); }
// Whether every flag of part is in kinds (false for None).
constexpr bool includes(AdKind kinds, AdKind part) { return part != AdKind::None && (kinds & part) == part; }

// The single kinds, for loops over a combination.
constexpr AdKind kSingleKinds[] = {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo};

std::string_view kindName(AdKind kind);

enum class ShowStyle {
    BannerTop,     // the loaded banner, across the top of the screen
    Interstitial,  // the loaded interstitial, over the whole screen
};

}  // namespace ads
