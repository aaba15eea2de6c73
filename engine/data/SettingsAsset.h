#pragma once
// A settings asset: authored tuning data loaded by asset name from
// "settings/<name>.json" and cached for the process (AssetLibrary).
// Game assets derive from it and describe their fields like components do.

#include <string>

namespace engine {

class SettingsAsset {
public:
    virtual ~SettingsAsset() = default;
    const std::string& assetName() const { return assetName_; }

private:
    friend class AssetLibrary;
    std::string assetName_;
};

}  // namespace engine
