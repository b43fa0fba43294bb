#pragma once
// The links out of the game: social cards, the feedback mail, the store page, and whether the
// rate-us prompt may still be offered.

#include <string_view>
#include <vector>

#include "framework/core/INorixService.h"
#include "framework/services/SocialData.h"

namespace norix {

class ISocialService : public virtual INorixService {
public:
    // The settings' own list, not a copy.
    virtual const std::vector<SocialData>& GetSocialData() const = 0;
    // True while the prompt was neither handled in this run nor by this player ever.
    virtual bool TryOpen() const = 0;
    virtual void SetOpenByThisSession() = 0;
    // Stored: the prompt is never offered again.
    virtual void SetOpenByThisUser() = 0;
    // Each true when the system's opener started; false when nothing could open the address.
    virtual bool OpenMail() = 0;
    virtual bool OpenStore() = 0;
    // Where they lead, for a player who must open it by hand.
    virtual std::string_view FeedbackAddress() const = 0;
    virtual std::string_view StoreAddress() const = 0;
};

}  // namespace norix
