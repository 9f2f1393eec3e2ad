// Runtime class information of the framework: every framework class has a RuntimeClass
// record with its name, its base and (for classes that can be made without arguments) a
// factory. Records register themselves by name, so that an object can be created from a
// class name ("creation by name") and asked what it is (IsKindOf).
//
// A class declares its record as a static member and answers it from GetRuntimeClass:
//
//     class MyDialog : public qvp::fw::Dialog {
//     public:
//         static const qvp::fw::RuntimeClass kClass;
//         const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }
//     };
//     const qvp::fw::RuntimeClass MyDialog::kClass{"MyDialog", &qvp::fw::Dialog::kClass,
//                                                  qvp::fw::Factory<MyDialog>};
#pragma once

#include <memory>
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class Object;

struct RuntimeClass {
    using CreateFn = std::unique_ptr<Object> (*)();

    // Registers the record under `name` (a later record with the same name replaces the
    // earlier one in the lookup; names are compared exactly).
    RuntimeClass(const char* name, const RuntimeClass* base, CreateFn create);
    ~RuntimeClass();
    RuntimeClass(const RuntimeClass&) = delete;
    RuntimeClass& operator=(const RuntimeClass&) = delete;

    const char* name;
    const RuntimeClass* base;
    CreateFn create;  // null: the class cannot be made without arguments

    bool IsDerivedFrom(const RuntimeClass* other) const;
    // A new object of this class; null when the class has no factory.
    std::unique_ptr<Object> CreateObject() const;

    // The record registered under `name`; null when none is.
    static const RuntimeClass* FromName(const char* name);
    // CreateObject of the class registered under `name`; null when unknown or not creatable.
    static std::unique_ptr<Object> CreateObjectByName(const char* name);
};

template <class T>
std::unique_ptr<Object> Factory()
{
    return std::make_unique<T>();
}

// The root of the framework's classes.
class Object {
public:
    static const RuntimeClass kClass;
    virtual ~Object() = default;
    virtual const RuntimeClass* GetRuntimeClass() const { return &kClass; }
    bool IsKindOf(const RuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }
};

}  // namespace qvp::fw
QVP_EXPORT_END
