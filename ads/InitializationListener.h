#pragma once
// Told when the mediation layer's initialisation has ended, on a later frame
// of the main loop. The layer holds only a weak link to a listener: one
// destroyed before the answer arrives is simply not called.

#include <memory>
#include <string>
#include <vector>

namespace ads {

class InitializationListener {
public:
    InitializationListener() = default;
    InitializationListener(const InitializationListener&) = delete;
    InitializationListener& operator=(const InitializationListener&) = delete;

    // errors: one text per problem; empty when initialisation succeeded.
    virtual void OnInitializationFinished(const std::vector<std::string>& errors) = 0;

    // Expires with the listener; the layer checks it before calling.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

protected:
    ~InitializationListener() = default;

private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

}  // namespace ads
