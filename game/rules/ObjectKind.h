#pragma once
// The number by which the model, the scene, the shop and the tutorials name a kitchen
// object, and the index of its byte in the upgrade and need tables.

#include <cstdint>

enum ObjectKind : std::uint8_t {
    ObjectLeftPlate = 0,
    ObjectRightPlate = 1,
    ObjectRingForm = 2,
    ObjectStarForm = 3,
    ObjectWaveForm = 4,
    ObjectChocolateMachine = 5,
    ObjectJamMachine = 6,
    ObjectMilkMachine = 7,
    ObjectWaterBottle = 8,
    ObjectColaBottle = 9,
    ObjectChampagneBottle = 10,
    ObjectCherry = 11,
    ObjectLemon = 12,
    ObjectSeasame = 13,
    ObjectStrawberry = 14,
    ObjectNut = 15,
    ObjectParasol = 16,
    ObjectGlasses = 17,
    ObjectRingStock = 18,
    ObjectStarStock = 19,
    ObjectWaveStock = 20,
    ObjectNeonLogo = 21,
    ObjectBird = 22,
    ObjectAromaLamp = 23,
    ObjectLightingSpell = 24,
    ObjectTremblingSpell = 25,
    ObjectSparklingSpell = 26,
    ObjectDragon = 27,
};

constexpr int kObjectKindCount = 28;
