// ADIR(): the files of a folder as an array, as the host lays them out.
#include <windows.h>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/dates.h"
#include "host/fllhost/interpreter.h"
#include "host/fllhost/left_out.h"
#include "host/fllhost/lexer.h"

namespace {

struct FoundFile {
    std::string name;
    double size;
    double day;
    std::string clock;
    std::string attributes;
};

// The host's attribute column: R, H, S, D, A in their places, "." for
// each the file lacks ("....A").
std::string AttributeText(DWORD attributes)
{
    std::string text = ".....";
    if (attributes & FILE_ATTRIBUTE_READONLY)
        text[0] = 'R';
    if (attributes & FILE_ATTRIBUTE_HIDDEN)
        text[1] = 'H';
    if (attributes & FILE_ATTRIBUTE_SYSTEM)
        text[2] = 'S';
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        text[3] = 'D';
    if (attributes & FILE_ATTRIBUTE_ARCHIVE)
        text[4] = 'A';
    return text;
}

FoundFile Found(const WIN32_FIND_DATAA& data, long long caseFlag)
{
    FoundFile file;
    file.name = caseFlag == 2 && data.cAlternateFileName[0] != '\0' ? data.cAlternateFileName : data.cFileName;
    if (caseFlag != 1)
        file.name = Upper(file.name);
    file.size = static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + static_cast<double>(data.nFileSizeLow);
    FILETIME local;
    SYSTEMTIME clock = {};
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &clock);
    file.day = DayNumber(clock.wYear, clock.wMonth, clock.wDay);
    char text[16];
    wsprintfA(text, "%02u:%02u:%02u", clock.wHour, clock.wMinute, clock.wSecond);
    file.clock = text;
    file.attributes = AttributeText(data.dwFileAttributes);
    return file;
}

}  // namespace

// ADIR(a [, skeleton [, attributes [, flag]]]): one row of five columns per
// file that the skeleton (default "*.*") matches: the name, the size in
// bytes, the date and the time of its last change, and its attributes.
// Folders come only with "D" among the attributes, hidden and system files
// only with "H" and "S"; the names are in capitals unless the flag is 1
// (as written) or 2 (the short 8.3 name). The number of files; with none,
// 0 and the array untouched. "V" (the volume label) is left out here.
Value Interpreter::ArrayOfFiles(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    const std::string& name = given.names[0];
    const Args& values = given.values;
    const std::string skeleton = values.size() > 1 ? TextArg(values, 1, "ADIR") : "*.*";
    const std::string wanted = values.size() > 2 ? Upper(TextArg(values, 2, "ADIR")) : "";
    const long long caseFlag = values.size() > 3 ? WholeArg(values, 3, "ADIR") : 0;
    if (wanted.find_first_not_of("DHSV") != std::string::npos)
        throw ScriptError{kErrorBadArgument, "argument 3 of ADIR() takes the letters D, H, S and V only"};
    if (wanted.find('V') != std::string::npos)
        throw ScriptError{kErrorNotAvailable, LeftOutMessage("ADIR()'s \"V\", the volume label,")};
    if (caseFlag < 0 || caseFlag > 2)
        throw ScriptError{kErrorBadArgument, "argument 4 of ADIR() must be 0, 1 or 2"};
    DWORD shown = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL;
    for (char letter : wanted)
        shown |= letter == 'D'   ? FILE_ATTRIBUTE_DIRECTORY
                  : letter == 'H' ? FILE_ATTRIBUTE_HIDDEN
                                  : FILE_ATTRIBUTE_SYSTEM;
    constexpr DWORD kWithheld = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    std::vector<FoundFile> files;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(skeleton.c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((data.dwFileAttributes & kWithheld & ~shown) == 0)
                files.push_back(Found(data, caseFlag));
        } while (FindNextFileA(search, &data));
        FindClose(search);
    }
    if (files.empty())
        return Value::Number(0);
    Storage& array = ArrayToFill(name);
    array.Dimension(files.size(), 5);
    for (size_t row = 0; row < files.size(); ++row) {
        Value* cells = &array.items[row * 5];
        cells[0] = Value::Text(files[row].name);
        cells[1] = Value::Number(files[row].size);
        cells[2] = Value::Date(files[row].day);
        cells[3] = Value::Text(files[row].clock);
        cells[4] = Value::Text(files[row].attributes);
    }
    return Value::Number(static_cast<double>(files.size()));
}
