#pragma once

/** Script that every formula heap runs once, before any formula.

    It evaluates to a function of (budget check, search work limit) that puts guarded versions
    in place of the built-ins that can run for minutes without allocating (so that neither the
    memory cap nor the growth deadline stops them): the text searches, which compare the
    needle at every place of the text. A guarded search checks the budget first and refuses,
    with a RangeError, a search whose text length times needle length is above the limit;
    every other call goes to the built-in unchanged, with its arguments converted just once.
*/
namespace DuktapeEnginePrelude
{
extern const char* const source;
} // namespace DuktapeEnginePrelude
