#pragma once

#include <QString>

// The user's own folders by the XDG base-directory rules, read afresh on each call. A relative value
// counts as unset, and without an absolute home there is no folder at all: the program then keeps
// everything in memory rather than write under the root or the working folder.
namespace UserFolders {

// $HOME when it is an absolute path, else empty.
QString home();

// $XDG_DATA_HOME when absolute, else home()/.local/share, else empty.
QString data();

// $XDG_CONFIG_HOME when absolute, else home()/.config, else empty.
QString config();

} // namespace UserFolders
