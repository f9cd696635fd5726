#pragma once
// The pictures of the ovens, glazing machines, bottles and the glasses shelf. Looks:
//   oven:FORM:STAGE   a cake ring of FORM (ring, star, wave) on the stove; STAGE fill (raw
//                     dough rising in the ring frame by frame), cook (the dough browning to a
//                     golden cake), burn (darkening to charcoal under flames), lamp (the
//                     stove's lamp, brighter frame by frame)
//   ovensmoke         grey puffs of smoke rising over a burnt cake, frame by frame
//   glazer:GLAZE:PART a glazing machine (GLAZE choco, jam, milk); PART still, anim (working:
//                     the stirrer turns, the lamp is lit, glaze drips) or crane (the nozzle arm
//                     drawn in front of the cake)
//   dispenser:LIQUID:PART  a bottle on its dispenser (LIQUID water, cola, champ); PART still or
//                     anim (pouring: a stream from the tap, bubbles rising)
//   glazerun:FORM:GLAZE  the glaze running down over a cake tier of FORM, frame by frame
//   bottleshadow      the soft shadow under a dispenser
//   shelfglass        an empty tumbler standing on the shelf

#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// Draws the entry when its look is one of the above; false leaves the canvas untouched.
bool DrawMachinePicture(Canvas& canvas, const ResourceSpec& spec, int frame, int frameCount);
