* exit: 1
* The file functions: whole files written and read, paths taken apart and
* put together, the current folder.
cFile = ADDBS(SYS(2023)) + "fllhost_files_test.txt"
? STRTOFILE("first line" + CHR(13) + CHR(10), cFile), STRTOFILE("second", cFile, .T.), STRTOFILE("!", cFile, 1)
? FILE(cFile), LEN(FILETOSTR(cFile)), STRTRAN(FILETOSTR(cFile), CHR(13) + CHR(10), "|")
? STRTOFILE("anew", cFile), FILETOSTR(cFile), STRTOFILE("", cFile), "[" + FILETOSTR(cFile) + "]"
c = "C:\Work\App\main.prg"
? JUSTFNAME(c), JUSTPATH(c), JUSTEXT(c), JUSTSTEM(c), JUSTDRIVE(c)
? JUSTPATH("C:\main.prg"), JUSTPATH("main.prg"), JUSTEXT("archive.tar.gz"), JUSTEXT("C:\dir.d\file")
? FORCEEXT(c, "fxp"), FORCEEXT("readme", ".txt"), FORCEEXT("a.b", ""), FORCEPATH(c, "D:\Other"), FORCEPATH("x.prg", "D:\Other\")
? ADDBS("C:\Work"), ADDBS("C:\Work\"), ADDBS("")
? CURDIR() == SUBSTR(FULLPATH("x"), 3, LEN(FULLPATH("x")) - 3), RIGHT(CURDIR(), 1), FULLPATH("fixtures\x.prg") == FULLPATH("") + "fixtures\x.prg"
? FILE("files.prg"), FILE("no_such_file.txt"), FILE("fixtures")
* the host's errors
? FILETOSTR("no_such_file.txt")
? STRTOFILE("x", "C:\no_such_folder\x.txt")
? STRTOFILE("x", cFile, 2)
? JUSTFNAME(5)
