// The keywords of "bin": export, new, set, help (also man) and list (also ?).
// Each is a static object whose Interpret reads the rest of its statement.
#include <cstdio>
#include <cstring>
#include <string>

#include "Folder.h"
#include "Number.h"
#include "Output.h"
#include "core/ClassObject.h"
#include "core/FolderBase.h"
#include "core/Hold.h"
#include "core/Lexer.h"
#include "core/Nesting.h"
#include "core/Root.h"

namespace {
using Action = Interface* (*)(Interface* self, Input* lexer, Interface* context);

// Each keyword is one static action behind an object whose AddRef and Release do nothing and
// report 0, so the folders that hold it never free it. A statement nested past the limit yields
// null without running the action.
class Keyword : public Interface {
  public:
    explicit Keyword(Action action) : action_(action) {}
    Interface* Interpret(Input* lexer, Interface* context) override {
        Nesting nesting;
        return nesting.TooDeep() ? nullptr : action_(this, lexer, context);
    }
    int AddRef() override { return 0; }
    int Release() override { return 0; }

  private:
    Action action_;
};

// The Output named "out" as seen from the context, which must be a folder.
Output* OutputOf(Interface* context) {
    // The folder query only checks that the context is a folder, and the reference it adds is
    // given back at once. The Output found as "out" comes with its own reference, which the caller
    // releases.
    auto* folder = QueryInterface<Folder>(context, "Folder");
    if (!folder) return nullptr;
    folder->Release();
    return QueryInterface<Output>(context->Find("out", 3), "Output");
}

// The common start of export and set: a path of names joined by points, ending
// in a plain name, then optionally "=" and an expression. Returns false when the
// statement does not have that form.
struct Target {
    Interface* holder;
    std::string name;
    bool hasValue;
};

// Each path step is looked up in the previous holder, so "a.b.c = 5" finds a, then b, and leaves c
// as the name. A step that is not found gives false. The token after the name is always consumed,
// so hasValue alone tells whether an expression follows.
bool ReadTarget(Input* lexer, Interface* context, Target* target) {
    Interface* p = context;
    int length = 0, kind = 0;
    const char* token = lexer->Read(&length, &kind);
    while (token && kind == kTokenPathStep && p) {
        p = p->Find(token, length);
        if (p) token = lexer->Read(&length, &kind);
    }
    if (!token || !p || kind != kTokenName) return false;
    target->holder = p;
    target->name.assign(token, length);
    const char* next = lexer->Read(&length, &kind);
    target->hasValue = next && kind == kTokenOperator && *next == '=';
    return true;
}

Interface* DoExport(Interface*, Input* lexer, Interface* context) {
    Target t;
    if (!ReadTarget(lexer, context, &t)) return nullptr;
    // The expression after "=" may drop the holder, as in "export x.a = (x = 0)", so it is held
    // until the export is done.
    Hold holder(t.holder);
    auto* folder = QueryInterface<Folder>(t.holder, "Folder");
    if (!folder) return nullptr;
    folder->Release();
    int length = static_cast<int>(t.name.size());
    Interface* value = t.hasValue ? context->Interpret(lexer, context) : nullptr;
    // Without "=", an existing member of that name is exported, or a new empty folder when there
    // is none.
    if (!t.hasValue) {
        value = t.holder->Find(t.name.data(), length);
        if (!value) value = new FolderBase();
    }
    folder->Export(t.name.data(), length, value);
    folder->Set(t.name.data(), length, nullptr, 0);
    return value;
}

Interface* DoSet(Interface*, Input* lexer, Interface* context) {
    Target t;
    if (!ReadTarget(lexer, context, &t)) return nullptr;
    Interface* value;
    {
        Hold holder(t.holder);
        // Without "=", the name gets a fresh empty folder.
        value = t.hasValue ? context->Interpret(lexer, context) : new FolderBase();
        t.holder->Set(t.name.data(), static_cast<int>(t.name.size()), value, 0);
    }
    // A holder that was only a temporary is owned by nobody now.
    DropOrphanedReceiver(t.holder, value, nullptr, context);
    return value;
}

Interface* DoNew(Interface*, Input* lexer, Interface* context) {
    // The class folder interprets the rest of the statement, so "new Terminal(port)" runs Terminal
    // from there.
    return ClassFolder()->Interpret(lexer, context);
}

Interface* DoHelp(Interface* self, Input* lexer, Interface* context) {
    Interface* object = ClassFolder()->Interpret(lexer, context);
    // Help yields the keyword itself, and the described object is disposed, which deletes it only
    // when it was a temporary nobody stored.
    if (!object) return self;
    if (Output* out = OutputOf(context)) {
        out->WriteLine(object->Help());
        out->Release();
    }
    Dispose(object);
    return self;
}

void ListFolder(Folder* folder, Output* out) {
    NameIterator* members = folder->Members(0);
    const char* name = nullptr;
    // Taking and giving back a reference reads the member's count without changing it. A member
    // held twice prints as "02 name".
    while (Interface* member = members->Next(&name)) {
        member->AddRef();
        int count = member->Release();
        char line[64 + kMaxName];
        std::snprintf(line, sizeof line, "%02d %s", count, name);
        out->WriteLine(line);
    }
    delete members;
}

void ListInput(Input* input, Output* out) {
    // The input is rewound so that it is listed from its start, one line per chunk, with a
    // negative length printed as an empty line.
    input->Rewind();
    int length = 0, kind = 0;
    while (const char* chunk = input->Read(&length, &kind)) {
        std::string line(chunk, length < 0 ? 0 : length);
        out->WriteLine(line.c_str());
    }
}

Interface* DoList(Interface* self, Input* lexer, Interface* context) {
    Interface* object = context->Interpret(lexer, context);
    if (!object) return self;
    // The extra reference keeps the object alive across the queries below. The Release at the end
    // then frees it only if it was a temporary. An object offering several interfaces is listed
    // once per interface.
    object->AddRef();
    if (Output* out = OutputOf(context)) {
        if (auto* folder = QueryInterface<Folder>(object, "Folder")) {
            ListFolder(folder, out);
            folder->Release();
        }
        if (auto* input = QueryInterface<Input>(object, "Input")) {
            ListInput(input, out);
            input->Release();
        }
        if (auto* number = QueryInterface<Number>(object, "Number")) {
            char line[64];
            std::snprintf(line, sizeof line, "%.30g", number->value);
            out->WriteLine(line);
            number->Release();
        }
        out->Release();
    }
    object->Release();
    return self;
}
} // namespace

void RegisterKeywords() {
    FolderBase* bin = KeywordFolder();
    auto add = [bin](Interface* keyword, const char* name) {
        bin->Set(name, static_cast<int>(std::strlen(name)), keyword, 1);
    };
    add(new Keyword(DoExport), "export");
    add(new Keyword(DoNew), "new");
    add(new Keyword(DoSet), "set");
    // Help and list are each one object stored under two names, which their empty reference
    // counting allows.
    Interface* help = new Keyword(DoHelp);
    add(help, "help");
    add(help, "man");
    Interface* list = new Keyword(DoList);
    add(list, "list");
    add(list, "?");
}
