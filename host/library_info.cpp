// Loads Trovane.fll into the host stand-in, lists its function table and
// shows a few answers: the quickest proof that the library works.
#include <cstdio>

#include "host/fll_host.h"

int main(int argc, char** argv)
{
    FllHost host;
    const std::string path = argc > 1 ? argv[1] : FllHost::DefaultLibraryPath();
    if (!host.Load(path)) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 1;
    }
    const FunctionTable* table = host.Table();
    std::printf("%s: %d functions\n", path.c_str(), table->count);
    for (int16_t i = 0; i < table->count; ++i)
        std::printf("  %-34s %3d  \"%s\"\n", table->entries[i].name, table->entries[i].paramCount,
                    table->entries[i].paramTypes);
    host.Log().Clear();
    host.Call("_TROVANE_GETMAINHWND");
    host.Call("_TROVANE_GETWINDOWWIDTH", {Arg::Int(reinterpret_cast<int32_t>(host.MainWindow()))});
    std::printf("requests the library made:\n");
    for (const std::string& line : host.Log().Lines())
        std::printf("  %s\n", line.c_str());
    host.Release();
    return 0;
}
