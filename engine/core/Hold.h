// Keeps an object alive while a script statement still uses it: a statement may
// release the very folder it is storing into or running in (x.a = (x = 0), or
// x { x = 0 }). The hold takes a reference and gives it back afterwards without
// destroying: an object nobody else holds then is a temporary again, like a
// freshly made one, and its statement's disposal deals with it. Beside it, the two
// disposals of a statement's temporaries.
#pragma once
#include "Interface.h"

class Hold {
  public:
    explicit Hold(Interface* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ~Hold() {
        if (!object_) return;
        if (object_->RefCount() > 1)
            object_->Release();
        else
            object_->ForgetReference();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    Interface* object_;
};

// A statement value that nobody stored is deleted by taking and giving back a reference.
inline void Dispose(Interface* value) {
    if (!value) return;
    value->AddRef();
    value->Release();
}

// A receiver that nobody owns any more (taken out of its folder while the statement
// used it, as in "x.a = (x = 0)", or a temporary the statement moved past) goes when the
// statement ends, and the value it may hold is handed on as a temporary, as every
// statement value is.
inline void DropOrphanedReceiver(Interface* receiver, Interface* value, Interface* self,
                                 Interface* context) {
    if (!receiver || receiver == value || receiver == self || receiver == context ||
        receiver->RefCount() != 0)
        return;
    if (value) value->AddRef();
    Dispose(receiver);
    if (value) value->ForgetReference();
}
