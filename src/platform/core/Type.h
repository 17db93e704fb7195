// How a class describes itself, once, for template loading, instantiation, messages by name, Lua's generic member
// access and JSON records:
//
//     void CrossBoard::Describe(Type<CrossBoard>& type) {
//         type.Base<Behaviour>().Field("drawBoard", &CrossBoard::drawBoard);
//     }
//     const RegisteredType<CrossBoard> kCrossBoardType;  // lets templates and scripts find it by name
//
// A plain record has the same Describe and no base. An enumeration declares, next to itself, a free function
// `void Describe(EnumType<Pivot>& type)`; without one its values are plain numbers.
//
// A field is a bool, a number, an enumeration, a std::string, a Vec2, Vec3, Vec4, Color or Rect, a Ref, an AssetRef, a
// described record, or a std::vector, std::array, std::optional or std::map (from text) of those.
#pragma once

#include "platform/core/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

#include <typeinfo>

namespace veldrane {

class Behaviour;
struct ParentChange;

template <class T>
class Type {
public:
    // Call it first.
    template <class B>
    Type& Base() {
        static_assert(std::derived_from<T, B> && std::derived_from<B, Object>);
        mInfo.Inherit(TypeOf<B>());
        return *this;
    }

    // Marks a class of the engine itself, which scripts know as "Gmx." and its name.
    Type& Engine() {
        mInfo.mFullName = "Gmx." + mInfo.mName;
        return *this;
    }

    // Behaviours with a lower order get their frame callbacks first. The default is 0.
    Type& Order(int order) {
        mInfo.mCallbacks.order = order;
        return *this;
    }

    // Names must be literals. A field that is not described is not copied by Instantiate either.
    template <class Value, class Owner>
    Type& Field(std::string_view name, Value Owner::* member) {
        mInfo.mFields.push_back(
            {name, &CodecOf<Value>(), [member](void* owner) -> void* { return &(FromOwner(owner).*member); }});
        return *this;
    }

    // A member function that can be called by name, with no parameter or with one text.
    template <class Function>
    Type& Method(std::string_view name, Function function) {
        mInfo.mMethods.push_back({name, [function](Object& owner, [[maybe_unused]] std::string_view argument) {
                                      if constexpr (std::invocable<Function, T&>) {
                                          std::invoke(function, static_cast<T&>(owner));
                                      } else {
                                          std::invoke(function, static_cast<T&>(owner), std::string(argument));
                                      }
                                  }});
        return *this;
    }

private:
    friend const TypeInfo& TypeOf<T>();

    Type() {
        mInfo.SetName(typeid(T).name());
        if constexpr (std::derived_from<T, Object> && std::is_default_constructible_v<T>) {
            mInfo.mCreate = []() -> Object& { return Lifetime::Adopt(new T); };
        }
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // An override changes the member's class, or hides it when it is private.
            using Inherited = void (Behaviour::*)();
            mInfo.mCallbacks.update = !requires { requires std::same_as<decltype(&T::OnUpdate), Inherited>; };
            mInfo.mCallbacks.lateUpdate = !requires { requires std::same_as<decltype(&T::OnLateUpdate), Inherited>; };
            mInfo.mCallbacks.fixedUpdate = !requires { requires std::same_as<decltype(&T::OnFixedUpdate), Inherited>; };
            using InheritedMove = void (Behaviour::*)(const ParentChange&);
            mInfo.mCallbacks.parentChanged =
                !requires { requires std::same_as<decltype(&T::OnParentChanged), InheritedMove>; };
        }
        T::Describe(*this);
    }

    static T& FromOwner(void* owner) {
        if constexpr (std::derived_from<T, Object>) {
            return static_cast<T&>(*static_cast<Object*>(owner));
        } else {
            return *static_cast<T*>(owner);
        }
    }

    TypeInfo mInfo;
};

template <class T>
const TypeInfo& TypeOf() {
    // Never freed: objects that static holders release at exit still ask for their type.
    static const Type<T>* const type = new Type<T>;
    return type->mInfo;
}

template <class T>
struct RegisteredType {
    RegisteredType() { TypeInfo::Register(&TypeOf<T>); }
};

}  // namespace veldrane
