#pragma once

#include <tuple>
#include <utility>

#include "sequencer/SequencerGeometry.h"

/* The one visit of the controller's thirteen pattern models by type number: an operation that
   each model of a kind carries alike is written once, as a generic lambda, instead of a switch. */
namespace SequencerModels
{
/** The models a visit may reach. */
enum class Kind
{
    /** One pattern image: every type that is not song-mode, but type 9, which holds no pattern. */
    singleImage,
    /** A global, a song and a pattern block. */
    songMode,
    /** Song-mode family B (types 7, 10, 12), whose global block holds settings of the global page. */
    familyB
};

namespace detail
{
constexpr int typeCount = 13;

constexpr bool isOfKind (Kind kind, int type)
{
    switch (kind)
    {
        case Kind::singleImage: return type != 9 && ! SequencerGeometry::isSongMode (type);
        case Kind::songMode: return SequencerGeometry::isSongMode (type);
        case Kind::familyB: return SequencerGeometry::isSongMode (type) && ! SequencerGeometry::isFamilyA (type);
    }
    return false;
}

/** The models in type order, so that the model of type t is element t. */
template <class Controller>
auto modelsOf (Controller& c)
{
    return std::tie (c.sequencerData00, c.sequencerData01, c.sequencerData02, c.sequencerData03, c.sequencerData04,
                     c.sequencerData05, c.sequencerData06, c.sequencerData07, c.sequencerData08, c.sequencerData09,
                     c.sequencerData10, c.sequencerData11, c.sequencerData12);
}

template <Kind kind, int modelType, class Models, class F>
bool visitOne (Models& models, int type, F& f)
{
    if constexpr (isOfKind (kind, modelType))
    {
        if (type == modelType)
        {
            f (std::get<modelType> (models));
            return true;
        }
    }
    return false;
}

template <Kind kind, class Controller, class F, int... modelTypes>
bool visit (Controller& controller, int type, F& f, std::integer_sequence<int, modelTypes...>)
{
    auto models = modelsOf (controller);
    static_assert (std::tuple_size<decltype (models)>::value == typeCount);
    return (visitOne<kind, modelTypes> (models, type, f) || ...);
}
} // namespace detail

/** Calls f with the controller's model of the type when that type is of the kind, and returns
    true; returns false, calling nothing, for any other type. */
template <Kind kind, class Controller, class F>
bool withModel (Controller& controller, int type, F&& f)
{
    return detail::visit<kind> (controller, type, f, std::make_integer_sequence<int, detail::typeCount>());
}
} // namespace SequencerModels
