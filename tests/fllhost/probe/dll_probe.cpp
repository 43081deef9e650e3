// DllProbe.dll: plain stdcall functions (and one cdecl) of every type that
// fllhost's DECLARE ... IN passes, by value and by reference, so that the
// script test dll_types.prg sees each one arrive and come back exactly.
// Windows' own DLLs take no SINGLE and no SHORT by reference.
#include <cstdint>

extern "C" {

// SINGLE and DOUBLE in, SINGLE out (in ST(0)).
__declspec(dllexport) float __stdcall ProbeScale(float value, double factor)
{
    return static_cast<float>(value * factor);
}

// A DOUBLE between two INTEGERs: the words of each in their places.
__declspec(dllexport) double __stdcall ProbeSpread(int32_t before, double value, int32_t after)
{
    return before * 1000.0 + value + after / 1000.0;
}

// SHORT in (sign-extended in its word), SHORT out (in AX).
__declspec(dllexport) int16_t __stdcall ProbeNegate(int16_t value)
{
    return static_cast<int16_t>(-value);
}

// Each type by reference: each value doubled in place (a text's letters
// made upper case), and the count of parameters answered.
__declspec(dllexport) int32_t __stdcall ProbeDouble(int32_t* integer, int16_t* shortValue, float* single,
                                                    double* doubleValue, char* text)
{
    *integer *= 2;
    *shortValue = static_cast<int16_t>(*shortValue * 2);
    *single *= 2;
    *doubleValue *= 2;
    for (char* c = text; *c != 0; ++c) {
        if (*c >= 'a' && *c <= 'z')
            *c = static_cast<char>(*c - 'a' + 'A');
    }
    return 5;
}

// A null pointer as a STRING result: the empty text.
__declspec(dllexport) const char* __stdcall ProbeNothing()
{
    return nullptr;
}

// cdecl: the caller takes the arguments off the stack.
__declspec(dllexport) int32_t __cdecl ProbeSum(int32_t a, int32_t b, int32_t c)
{
    return a + b + c;
}

}  // extern "C"
