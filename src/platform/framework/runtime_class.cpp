/*
 * Keeps a list of the living RuntimeClass records, which add and remove themselves, and uses it to
 * find classes by name and create their objects. Kinship is tested by walking the base pointers.
 */
#include "platform/framework/runtime_class.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qvp::fw {
namespace {

std::vector<const RuntimeClass*>& Registry()
{
    // Built on first use, so static records in other source files can register in whatever order
    // they are initialised.
    static std::vector<const RuntimeClass*> registry;
    return registry;
}

}  // namespace

const RuntimeClass Object::kClass{"Object", nullptr, nullptr};

RuntimeClass::RuntimeClass(const char* n, const RuntimeClass* b, CreateFn c) : name(n), base(b), create(c)
{
    Registry().push_back(this);
}

RuntimeClass::~RuntimeClass()
{
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

bool RuntimeClass::IsDerivedFrom(const RuntimeClass* other) const
{
    for (const RuntimeClass* c = this; c; c = c->base) {
        if (c == other) return true;
    }
    return false;
}

std::unique_ptr<Object> RuntimeClass::CreateObject() const { return create ? create() : nullptr; }

const RuntimeClass* RuntimeClass::FromName(const char* name)
{
    if (!name) return nullptr;
    const auto& reg = Registry();
    // Searched from the newest record back, which lets a later record hide an earlier one of the
    // same name.
    for (auto it = reg.rbegin(); it != reg.rend(); ++it) {
        if (std::strcmp((*it)->name, name) == 0) return *it;
    }
    return nullptr;
}

std::unique_ptr<Object> RuntimeClass::CreateObjectByName(const char* name)
{
    const RuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

}  // namespace qvp::fw
