#pragma once

#include "about/core/aboutlayout.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace about {

// One hover button of the contact page and what a click on it does: hand an
// address to the system's default handler, or tell a text in a plain box.
struct ContactLink
{
    enum class Action { Open, Tell };

    std::string_view name;
    int groupBox; // index into layout::GroupBoxes
    layout::Place place;
    std::string_view caption;
    std::string hint;
    Action action;
    std::string target; // the address to open, or the text to tell
};

// The four links in their Tab order: ActiveButton3, ActiveButton1,
// ActiveButton4, ActiveButton2.
std::span<const ContactLink> ContactLinks();
// The link of that name; every name ContactLinks() holds is known.
const ContactLink &ContactLinkNamed(std::string_view name);

// Does what a click on the link of that name does, through the front end's
// own ways of opening an address and of telling a text in a plain box.
using LinkAction = std::function<void(const std::string &)>;
void FollowLink(std::string_view name, const LinkAction &open, const LinkAction &tell);

} // namespace about
