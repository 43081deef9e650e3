// Replaces one imported function of a loaded module for as long as the patch
// lives, by rewriting the module's import address table: the way to make a
// Windows call fail for the library that Windows itself will not fail.
#pragma once

#include <windows.h>

#include <cstring>

class ImportPatch {
public:
    ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement)
    {
        BYTE* base = reinterpret_cast<BYTE*>(module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (imports.VirtualAddress == 0)
            return;
        auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
        for (; descriptor->Name != 0; ++descriptor) {
            if (_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), dll) != 0)
                continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
            auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
            // Both arrays must advance together: the name at one index tells which function the
            // address at the same index belongs to.
            for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
                // An import by ordinal carries no name, so its value must not be followed as an
                // offset to one.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                    slot_ = &addresses->u1.Function;
                    original_ = *slot_;
                    Write(reinterpret_cast<DWORD>(replacement));
                    return;
                }
            }
        }
    }
    ~ImportPatch()
    {
        if (slot_ != nullptr)
            Write(original_);
    }
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool Applied() const { return slot_ != nullptr; }
    // The module was unloaded: there is nothing left to write back.
    void Abandon() { slot_ = nullptr; }

private:
    void Write(DWORD value)
    {
        DWORD protection = 0;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
        *slot_ = value;
        // VirtualProtect fails without a place to store the old protection, so the variable is
        // passed again.
        VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    }

    DWORD* slot_ = nullptr;
    DWORD original_ = 0;
};
