* Values written with _TROVANE_WRITEPRIVSTR and read back follow Windows'
* own rules for profile files: the spaces around a value and one pair of
* quotes around it are dropped; a line break ends the value, and what
* follows it becomes a line of its own (here a key named "second line"
* without a value).
cIni = ADDBS(SYS(2023)) + "fllhost_profile_values.ini"
= _TROVANE_WRITEPRIVSTR("Values", "Spaces", "  padded  ", cIni)
= _TROVANE_WRITEPRIVSTR("Values", "Double", '"quoted"', cIni)
= _TROVANE_WRITEPRIVSTR("Values", "Single", "'quoted'", cIni)
= _TROVANE_WRITEPRIVSTR("Values", "Inner", 'a "b" c', cIni)
= _TROVANE_WRITEPRIVSTR("Values", "Break", "first line" + CHR(13) + CHR(10) + "second line", cIni)
? "[" + _TROVANE_GETPRIVSTR("Values", "Spaces", cIni) + "]"
? "[" + _TROVANE_GETPRIVSTR("Values", "Double", cIni) + "]"
? "[" + _TROVANE_GETPRIVSTR("Values", "Single", cIni) + "]"
? "[" + _TROVANE_GETPRIVSTR("Values", "Inner", cIni) + "]"
? "[" + _TROVANE_GETPRIVSTR("Values", "Break", cIni) + "]"
? "[" + _TROVANE_GETPRIVSTR("Values", "second line", cIni) + "]"
