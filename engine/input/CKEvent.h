#pragma once
// One input event, passed by value to every HandleEvent. The kind is told by `type` alone:
// the per-kind classes below only fill the record and add no fields, so a copy sliced to
// CKEvent loses nothing.
//
// Key events carry the virtual-key code as a 32-bit integer in the place of x, and a typed
// character carries its UTF-16 unit in the low 16 bits of the place of y. Use KeyCode()
// and Character() to read them.

#include <bit>
#include <cstdint>

enum EventType : std::int32_t {
    EventNone = 0,
    EventMouseMove = 1,
    EventMouseDown = 2,
    EventMouseUp = 3,
    EventMouseWheel = 4,
    EventMouseIn = 5,
    EventMouseOut = 6,
    EventKeyPress = 7,
    EventKeyRelease = 8,
    EventSymbol = 9,
};

// The button field.
enum EventButton : std::uint8_t {
    EventButtonLeft = 0,
    EventButtonRight = 1,
    EventButtonMiddle = 2,
    EventButtonWheel = 4,
};

struct CKEvent {
    float x = 0;
    float y = 0;
    std::uint8_t left = 0;
    std::uint8_t middle = 0;
    std::uint8_t right = 0;
    std::uint8_t button = 0;
    std::int32_t wheel = 0;
    std::int32_t type = EventNone;

    bool IsPointerEvent() const { return type >= EventMouseMove && type <= EventMouseOut; }
    std::int32_t KeyCode() const { return std::bit_cast<std::int32_t>(x); }
    char16_t Character() const {
        return static_cast<char16_t>(std::bit_cast<std::uint32_t>(y) & 0xFFFFu);
    }
    void SetKeyCode(std::int32_t code) { x = std::bit_cast<float>(code); }
    void SetCharacter(char16_t unit) { y = std::bit_cast<float>(static_cast<std::uint32_t>(unit)); }
};

// A pointer event. `buttons` holds left in its lowest byte, middle in the next, right in the
// one after.
struct CKEventPointer : CKEvent {
    CKEventPointer(std::int32_t kind, std::uint32_t buttons, std::int32_t wheelSteps, float px,
                   float py, std::uint8_t which = 0) {
        type = kind;
        left = static_cast<std::uint8_t>(buttons & 0xFF);
        middle = static_cast<std::uint8_t>((buttons >> 8) & 0xFF);
        right = static_cast<std::uint8_t>((buttons >> 16) & 0xFF);
        wheel = wheelSteps;
        x = px;
        y = py;
        button = which;
    }
};

struct CKEventMouseMove : CKEventPointer {
    CKEventMouseMove(std::uint32_t buttons, std::int32_t wheelSteps, float px, float py)
        : CKEventPointer(EventMouseMove, buttons, wheelSteps, px, py) {}
};

struct CKEventMouseDown : CKEventPointer {
    CKEventMouseDown(std::uint32_t buttons, std::int32_t wheelSteps, float px, float py,
                     std::uint8_t which)
        : CKEventPointer(EventMouseDown, buttons, wheelSteps, px, py, which) {}
};

struct CKEventMouseUp : CKEventPointer {
    CKEventMouseUp(std::uint32_t buttons, std::int32_t wheelSteps, float px, float py,
                   std::uint8_t which)
        : CKEventPointer(EventMouseUp, buttons, wheelSteps, px, py, which) {}
};

struct CKEventMouseWheel : CKEventPointer {
    CKEventMouseWheel(std::uint32_t buttons, std::int32_t wheelSteps, float px, float py)
        : CKEventPointer(EventMouseWheel, buttons, wheelSteps, px, py, EventButtonWheel) {}
};

struct CKEventMouseIn : CKEventPointer {
    CKEventMouseIn(std::uint32_t buttons, std::int32_t wheelSteps, float px, float py)
        : CKEventPointer(EventMouseIn, buttons, wheelSteps, px, py) {}
};

struct CKEventMouseOut : CKEventPointer {
    CKEventMouseOut(std::uint32_t buttons, std::int32_t wheelSteps, float px, float py)
        : CKEventPointer(EventMouseOut, buttons, wheelSteps, px, py) {}
};

struct CKEventKeyPress : CKEvent {
    explicit CKEventKeyPress(std::int32_t code) {
        type = EventKeyPress;
        SetKeyCode(code);
    }
};

struct CKEventKeyRelease : CKEvent {
    explicit CKEventKeyRelease(std::int32_t code) {
        type = EventKeyRelease;
        SetKeyCode(code);
    }
};

struct CKEventSymbol : CKEvent {
    explicit CKEventSymbol(char16_t unit) {
        type = EventSymbol;
        SetCharacter(unit);
    }
};

// The buttons word of the pointer constructors.
constexpr std::uint32_t PackMouseButtons(bool left, bool middle, bool right) {
    return (left ? 1u : 0u) | (middle ? 1u << 8 : 0u) | (right ? 1u << 16 : 0u);
}
