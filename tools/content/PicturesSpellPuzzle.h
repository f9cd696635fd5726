#pragma once
// The new-spell puzzle's pictures. Looks (resources.tsv's last column):
//   spell:backbook   the study desk under the block board: a dark carved frame round a
//                    6 x 6 wooden board at (558, 208), with the lock's brass plate at row 2
//   spell:backtable  the table the book's torn page is put together on: honey planks
//   spell:book       a book lying closed that opens frame by frame to a torn-out double page
//   spell:lock       the brass lock plate with its keyhole
//   spell:key        a golden key lying right, ring on the left and teeth on the right
//   spell:block      a wooden sliding block (its colour by its place in the run of ten)
//   spell:keylock    the key sliding into the lock and turning, the bolt drawing back

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawSpellPuzzlePicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);

// The picture of spell 0..2's rune ("/Rune/N"), for the torn page to carry it.
ResourceSpec PageRuneSpec(int spell);
// Inks the rune onto the whole page at the place and size where the scene raises it.
void InkPageRune(Canvas& page, const Canvas& rune);
