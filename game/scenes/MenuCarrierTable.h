#pragma once
// The menu's carrier dragon: 72 pictures in five runs, one per phase of its flight, and
// for each picture the offset at which it is drawn from the dragon's reference point, so
// that the claws stay on the panel whatever the pose.

#include <array>

#include "engine/base/Geometry.h"

constexpr int CarrierTextureCount = 72;

// First picture of each run: flying in 0-11, landing 12-17, hovering 18-53, grabbing 54-59,
// flying off 60-71.
constexpr int CarrierFlyInFirst = 0;
constexpr int CarrierLandFirst = 12;
constexpr int CarrierHoverFirst = 18;
constexpr int CarrierGrabFirst = 54;
constexpr int CarrierFlyOffFirst = 60;

// The picture is drawn at (base.x + offset.x - 9, base.y + offset.y - 30).
constexpr std::array<KPoint, CarrierTextureCount> CarrierOffsets = {{
    {0, 55},  {0, 66},  {0, 107}, {0, 104}, {0, 100}, {0, 98},  {0, 99},  {0, 101}, {0, 105},
    {0, 109}, {0, 105}, {0, 65},  {0, 55},  {0, 81},  {0, 118}, {0, 115}, {0, 113}, {0, 111},
    {0, 114}, {0, 117}, {0, 120}, {0, 123}, {0, 126}, {0, 128}, {0, 128}, {0, 126}, {0, 124},
    {0, 121}, {0, 119}, {0, 117}, {0, 117}, {0, 117}, {0, 118}, {0, 119}, {0, 120}, {0, 120},
    {0, 119}, {0, 117}, {0, 114}, {0, 112}, {0, 110}, {0, 109}, {0, 110}, {0, 112}, {0, 114},
    {0, 116}, {0, 118}, {0, 118}, {0, 118}, {0, 117}, {0, 116}, {0, 114}, {0, 113}, {0, 111},
    {0, 105}, {0, 96},  {0, 82},  {0, 68},  {0, 55},  {0, 44},  {58, 55}, {47, 55}, {38, 55},
    {36, 55}, {69, 56}, {98, 56}, {91, 56}, {73, 55}, {46, 55}, {21, 55}, {39, 55}, {63, 55},
}};
