#pragma once
// Damage found inside a pack (a truncated file, a sub-file that does not inflate, an entry
// out of range). The reader logs it and goes on with what is sound; a watcher set here
// hears of each one too, on whichever thread found it, so the player can be told.

#include <cstdint>
#include <functional>

#include "engine/base/Text.h"

// The pack's file name as it was opened, the sub-file's number and the logged text. Damage
// found in content read from a pack (a picture that does not decode, an unusable font or
// text table) comes with an empty name and sub-file -1.
using PackDamageHook =
    std::function<void(const WString& pack, std::int32_t subFile, const WString& what)>;

// Replaces the watcher (an empty one: nobody watches); returns the one before. The hook is
// called without any lock of the reader held.
PackDamageHook SetPackDamageHook(PackDamageHook hook);
// Tells the watcher, if there is one.
void ReportPackDamage(const WString& pack, std::int32_t subFile, const WString& what);
