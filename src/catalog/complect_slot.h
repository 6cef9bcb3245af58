#pragma once
// The complect slots of a sash's fittings choice: which complect code a rule was reached
// through. The slot's digit starts each property choice line ("<slot>=<SysProp ID>"), so the
// values are part of the stored data; property conditions look only at the lines of their
// own slot.
#include <cstdint>

namespace dvk {

enum class ComplectSlot : uint8_t {
    Main = 0,        // the main complect; additional complects expand under it too
    Handle = 1,      // HandleComplect
    Hinges = 2,      // HingeComplect
    Lock = 3,        // LockComplect
    Cylinder = 4,    // CylinderComplect
    DoorCloser = 5,  // DriveComplect
    Bolts = 6,       // LatchComplect
};

// Every slot, in the order a sash's complects are expanded.
inline constexpr ComplectSlot kComplectSlots[] = {
    ComplectSlot::Main,     ComplectSlot::Handle,     ComplectSlot::Hinges, ComplectSlot::Lock,
    ComplectSlot::Cylinder, ComplectSlot::DoorCloser, ComplectSlot::Bolts};

// The character a property choice line of the slot starts with.
constexpr char SlotDigit(ComplectSlot slot) {
    return static_cast<char>('0' + static_cast<int>(slot));
}

}  // namespace dvk
