// BINTOC and CTOBIN: whole numbers as the bytes of a binary record (a RECT
// or POINT that a DLL function filled) and back, as the host writes them:
// 1, 2 or 4 bytes, big-endian with the sign bit flipped (so that the texts
// sort as the numbers do), or with the flags R (reversed: little-endian,
// Windows' order) and S (the sign bit as it is).
#include <cmath>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/script_error.h"

namespace {

struct BinaryForm {
    size_t size = 0;        // bytes; 0 when the flags give none
    bool reversed = false;  // R
    bool plainSign = false;  // S
};

// The flags of BINTOC and CTOBIN: a number of bytes (BINTOC also takes it as
// a number), R, S.
BinaryForm FormOf(const Args& args, size_t i, const char* function)
{
    BinaryForm form;
    if (args.size() <= i)
        return form;
    if (args[i].IsNumber()) {
        form.size = static_cast<size_t>(NumberArg(args, i, function));
        if (form.size != 1 && form.size != 2 && form.size != 4)
            throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be 1, 2 or 4"};
        return form;
    }
    for (char flag : TextArg(args, i, function)) {
        switch (flag) {
        case '1':
        case '2':
        case '4':
            form.size = static_cast<size_t>(flag - '0');
            break;
        case 'R':
        case 'r':
            form.reversed = true;
            break;
        case 'S':
        case 's':
            form.plainSign = true;
            break;
        default:
            throw ScriptError{kErrorBadArgument,
                              ArgumentName(i, function) + ": fllhost knows the flags 1, 2, 4, R and S "
                                                          "(whole numbers), not \"" + std::string(1, flag) + "\""};
        }
    }
    return form;
}

uint32_t SignBit(size_t size)
{
    return 1u << (size * 8 - 1);
}

Value BinToC(const Args& args)
{
    BinaryForm form = FormOf(args, 1, "BINTOC");
    if (form.size == 0)
        form.size = 4;
    const double number = std::trunc(NumberArg(args, 0, "BINTOC"));
    const double highest = static_cast<double>(SignBit(form.size)) - 1;
    if (!(number >= -highest - 1 && number <= highest))
        throw ScriptError{kErrorBadArgument, ArgumentName(0, "BINTOC") + " does not fit " +
                                                 std::to_string(form.size) + " bytes"};
    uint32_t bits = static_cast<uint32_t>(static_cast<int32_t>(number));
    if (!form.plainSign)
        bits ^= SignBit(form.size);
    std::string bytes(form.size, '\0');
    for (size_t b = 0; b < form.size; ++b) {
        const char byte = static_cast<char>((bits >> (8 * b)) & 0xFF);
        bytes[form.reversed ? b : form.size - 1 - b] = byte;
    }
    return Value::Text(bytes);
}

Value CToBin(const Args& args)
{
    const std::string& bytes = TextArg(args, 0, "CTOBIN");
    BinaryForm form = FormOf(args, 1, "CTOBIN");
    if (form.size == 0)
        form.size = bytes.size();
    if ((form.size != 1 && form.size != 2 && form.size != 4) || bytes.size() < form.size)
        throw ScriptError{kErrorBadArgument, ArgumentName(0, "CTOBIN") + " must hold 1, 2 or 4 bytes (" +
                                                 std::to_string(bytes.size()) + " given)"};
    uint32_t bits = 0;
    for (size_t b = 0; b < form.size; ++b) {
        const uint32_t byte = static_cast<unsigned char>(bytes[form.reversed ? b : form.size - 1 - b]);
        bits |= byte << (8 * b);
    }
    if (!form.plainSign)
        bits ^= SignBit(form.size);
    // The bytes are a signed number of their size.
    int64_t value = bits;
    if ((bits & SignBit(form.size)) != 0)
        value -= static_cast<int64_t>(SignBit(form.size)) * 2;
    return Value::Number(static_cast<double>(value));
}

const std::vector<Builtin> kBinaryBuiltins = {
    {"BINTOC", 1, 2, BinToC},
    {"CTOBIN", 1, 2, CToBin},
};

}  // namespace

const std::vector<Builtin>& BinaryBuiltins()
{
    return kBinaryBuiltins;
}
