#include "devices/DuktapeEnginePrelude.h"

namespace DuktapeEnginePrelude
{
const char* const source = R"((function (check, limit) {
    'use strict';
    var strings = String.prototype, slice = Array.prototype.slice, classOf = Object.prototype.toString;

    function text (value) {
        if (typeof value === 'symbol')
            throw new TypeError('cannot convert a symbol to a string');
        return String(value);
    }

    function isRegExp (value) { return classOf.call(value) === '[object RegExp]'; }
    function always () { return true; }
    function isTextPattern (value) { return value !== undefined && ! isRegExp(value); }

    function guard (name, searchesFor) {
        var builtIn = strings[name];
        var guarded = function (pattern) {
            check();
            if (this === undefined || this === null || ! searchesFor(pattern))
                return builtIn.apply(this, arguments);
            var haystack = text(this), args = slice.call(arguments);
            args[0] = text(pattern);
            var needle = args[0].length;
            if (needle > 0 && (haystack.length - needle + 1) * needle > limit)
                throw new RangeError('text search too long for a formula');
            return builtIn.apply(haystack, args);
        };
        Object.defineProperty(guarded, 'length', { value: builtIn.length });
        Object.defineProperty(guarded, 'name', { value: name });
        Object.defineProperty(strings, name, { value: guarded, writable: true, configurable: true });
    }

    guard('indexOf', always);
    guard('lastIndexOf', always);
    guard('includes', function (value) { return ! isRegExp(value); });
    guard('split', isTextPattern);
    guard('replace', isTextPattern);
}))";
} // namespace DuktapeEnginePrelude
