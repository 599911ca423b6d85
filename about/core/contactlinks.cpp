/*
 * Keeps the table of contact links and follows one by name. FollowLink() finds the entry through
 * ContactLinkNamed() and hands its target to one of two callbacks, chosen by the entry's action.
 */
#include "about/core/contactlinks.h"

#include "about/core/contact.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace about {

std::span<const ContactLink> ContactLinks()
{
    using Action = ContactLink::Action;
    // Static because callers get a span and references into it, which would dangle with a local
    // array. The group index counts from 0, so ActiveButton2 with 2 sits in GroupBox3.
    static const std::array<ContactLink, 4> links{{
        {"ActiveButton3",
            0,
            {16, 19, 313, 40},
            "If you have got any comments or critisisms, click here to e-mail me",
            contact::Email,
            Action::Open,
            std::string("mailto:") + contact::Email},
        {"ActiveButton1",
            1,
            {16, 21, 313, 40},
            "Click here to get my Current Address (till 24 August 1999)",
            "Address untill 24 August 1999",
            Action::Tell,
            contact::PostalAddress},
        {"ActiveButton4",
            1,
            {16, 68, 313, 40},
            "Check an update of my address in the web",
            contact::AddressUrl,
            Action::Open,
            contact::AddressUrl},
        {"ActiveButton2",
            2,
            {16, 16, 313, 40},
            "Vist my page in the web",
            contact::HomeUrl,
            Action::Open,
            contact::HomeUrl},
    }};
    return links;
}

const ContactLink &ContactLinkNamed(std::string_view name)
{
    const auto links = ContactLinks();
    const auto found = std::find_if(
        links.begin(), links.end(), [name](const ContactLink &link) { return link.name == name; });
    // An unknown name throws, so callers need no check for a missing link.
    if (found == links.end()) {
        throw std::out_of_range("no contact link named " + std::string(name));
    }
    return *found;
}

void FollowLink(std::string_view name, const LinkAction &open, const LinkAction &tell)
{
    const ContactLink &link = ContactLinkNamed(name);
    // An empty callback is allowed: the click then does nothing.
    const LinkAction &action = link.action == ContactLink::Action::Tell ? tell : open;
    if (action) {
        action(link.target);
    }
}

} // namespace about
