#pragma once

#include <cstddef>
#include <new>

namespace Out_Module {

// The one owner of the game's mutable state. Each folder keeps its state in structs (CoreState, UiState,
// ... declared in the folder's own <Folder>State.h) held in fixed storage by a GameStateSlot; the classes'
// static names are references into them. The game host renews every slot when it starts and again when it
// ends; tests renew them between cases with ResetForTests.
class GameServices {
public:
    // Begins a game lifetime: every slot is destroyed and made fresh in place.
    static void Create();
    // Ends a game lifetime: everything the game held is destroyed; the slots keep a blank state so that a
    // view torn down after the host still finds empty tables rather than freed memory.
    static void Destroy();
    // The one reset for tests: the same as a new game lifetime.
    static void ResetForTests();
    // Lifetimes begun in this process (Create and ResetForTests count one each).
    static unsigned Generation();

    // A slot's two steps, called in registration order to make and in reverse to destroy.
    struct Slot {
        void (*destroy)();
        void (*make)();
    };
    // Registers a slot; each slot does so itself when it is first reached.
    static void Register(Slot slot);

    // Owns the game's state for the life of an object (the game host's first member).
    class Lifetime {
    public:
        Lifetime() { Create(); }
        ~Lifetime() { Destroy(); }
        Lifetime(const Lifetime&) = delete;
        Lifetime& operator=(const Lifetime&) = delete;
    };
};

// Fixed storage for one state struct. It is made on first use (a static reference bound during start-up
// reaches it before main), so its address never changes; GameServices destroys and remakes it in place.
template <class T>
class GameStateSlot {
public:
    static T& Get() {
        if (!made_) {
            made_ = true;
            ::new (static_cast<void*>(bytes_)) T();
            GameServices::Register({&Destroy, &Make});
        }
        return *std::launder(reinterpret_cast<T*>(bytes_));
    }

private:
    static void Destroy() { std::launder(reinterpret_cast<T*>(bytes_))->~T(); }
    static void Make() { ::new (static_cast<void*>(bytes_)) T(); }

    alignas(T) static inline unsigned char bytes_[sizeof(T)];
    static inline bool made_ = false;
};

}  // namespace Out_Module
