// The checks and lookups with which bound functions begin, and `Bound<>`, which writes a whole bound function from a
// C++ signature.
#pragma once

#include "luahost/binding/Converters.h"

#include <tuple>

namespace veldrane::LuaRgsHelper {

// Raises the usage text unless the stack holds exactly `count` values, self included.
inline int luaL_argcheck(lua_State* L, int count, const char* usage) {
    if (lua_gettop(L) != count) throw ScriptError(usage);
    return count;
}

// "invalid arguments to method: " and "invalid self to method: ", then a name such as "Component:SetVisible".
[[noreturn]] void InvalidArguments(std::string_view method);
[[noreturn]] void InvalidSelf(std::string_view method);
// Lua's own wording: "bad argument #2 to 'name' (problem)".
[[noreturn]] void BadArgument(int index, std::string_view problem);
// The client's failure, so with the "[SafeCall]" prefix.
[[noreturn]] void FailMissing(int index, std::string_view what);

// IsType of consecutive arguments: an object of another class throws.
template <class... Ts>
bool CheckTypes(int begin) {
    return (IsType<Ts>(begin++) && ...);
}

// The same test, except that an object of another class merely fails it.
template <class... Ts>
bool MatchTypes(int begin) {
    const auto matches = []<class C>(std::type_identity<C>, int index) {
        if constexpr (requires { C::Matches(index); }) {
            return C::Matches(index);
        } else {
            return C::Check(index);
        }
    };
    return (matches(std::type_identity<ConvertionX<Ts>>(), begin++) && ...);
}

// Either test from the first argument on, with InvalidArguments when it fails.
template <class... Ts>
void RequireTypes(std::string_view method) {
    if (!CheckTypes<Ts...>(1)) InvalidArguments(method);
}
template <class... Ts>
void RequireMatch(std::string_view method) {
    if (!MatchTypes<Ts...>(1)) InvalidArguments(method);
}

// `Get<T>` of an object that the function cannot do without. Its userdata keeps a shared object alive for the call.
template <class T>
T& Require(int index) {
    const auto object = Get<T>(index);
    if (!object) FailMissing(index, TypeOf<T>().Name());
    return *object;
}
template <class T>
T& Self() {
    return Require<T>(1);
}
// With InvalidSelf instead.
template <class T>
T& Self(std::string_view method) {
    const auto object = Get<T>(1);
    if (!object) InvalidSelf(method);
    return *object;
}

// A string or a number. Anything else is FailMissing for the first, and BadArgument for the second.
std::string_view RequireString(int index);
std::string_view CheckString(int index);
// Raises "Lua callback type must be LuaFunction!" for anything else.
LuaFunction RequireCallback(int index);

// Any argument as the client would write it: "True", "0.5", an object's text, else what `tostring` gives. Nil is
// BadArgument.
std::string ArgumentText(int index);
// What the global `tostring` gives. Its error becomes a ScriptError.
std::string CallToString(int index);

// T on the object, or on the descendant that the argument at `childIndex` names when there is such an argument.
Component* GetChildComponent(GameObject* object, int childIndex, const TypeInfo& type);
template <class T>
T* GetSelfComponent(int childIndex) {
    return static_cast<T*>(GetChildComponent(GetGameObject(1), childIndex, TypeOf<T>()));
}

namespace arguments {

template <class Parameter>
decltype(auto) Read(int index) {
    using T = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_reference_v<Parameter> && (EngineClass<T> || SharedClass<T>)) {
        return Require<T>(index);
    } else {
        return T(Get<T>(index));
    }
}

template <auto Function, class Result, class... Parameters>
struct Signature {
    static int Call(lua_State*) {
        [[maybe_unused]] int index = 0;
        // Braces, so that the arguments are read in order.
        std::tuple<decltype(Read<Parameters>(0))...> values{Read<Parameters>(++index)...};
        if constexpr (std::is_void_v<Result>) {
            std::apply(Function, std::move(values));
            return 0;
        } else {
            return Put(std::apply(Function, std::move(values)));
        }
    }
};

template <auto F, class Result, class... Parameters>
Signature<F, Result, Parameters...> Deduce(Result (*)(Parameters...));
template <auto F, class Result, class Class, class... Parameters>
Signature<F, Result, Class&, Parameters...> Deduce(Result (Class::*)(Parameters...));
template <auto F, class Result, class Class, class... Parameters>
Signature<F, Result, Class&, Parameters...> Deduce(Result (Class::*)(Parameters...) const);

}  // namespace arguments

// A bound function without checks of count or type: reads each parameter with Get (an object taken by reference, and
// the self of a member function, with Require), calls, and puts the result when there is one.
template <auto Function>
inline constexpr lua_CFunction Bound = &decltype(arguments::Deduce<Function>(Function))::Call;

}  // namespace veldrane::LuaRgsHelper
