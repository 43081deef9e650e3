* exit: 1
* Dates and datetimes: literals, arithmetic in days (and seconds), the
* functions, and printing as the host prints them with its default
* settings (SET DATE AMERICAN, SET CENTURY OFF, SET HOURS TO 12), then as
* SET DATE, SET CENTURY, SET HOURS and SET SECONDS change it.
d = {^2026-12-24}
t = {^2026-12-24 15:04:05}
? d, t, {^2026-12-24 3:04 PM}, {^2027-01-01 00:00:00}
? VARTYPE(d), VARTYPE(t), VARTYPE({}), EMPTY({}), EMPTY({/:}), EMPTY(d)
? "[" + DTOC({}) + "]", "[" + DTOS({}) + "]"
? d + 8, d - 24, d - {^2026-01-01}, {^2024-03-01} - {^2024-02-28}, 8 + d
? t + 55, t - {^2026-12-24 15:00:00}, d > {^2026-12-23}, d = {^2026-12-24}, MAX(d, d + 1)
? DTOC(d), DTOC(d, 1), DTOS(d), DTOS(t), TTOC(t), TTOC(t, 1), TTOC(t, 2), TTOC(t, 3)
? YEAR(d), MONTH(d), DAY(d), YEAR(t), HOUR(t), MINUTE(t), SEC(t)
? DATE(2026, 2, 28) + 1, DATETIME(2026, 12, 24, 23, 59, 59) + 1, TTOD(t), DTOT(d)
? DOW(d), CDOW(d), CMONTH(d), GOMONTH({^2026-01-31}, 1), GOMONTH(d, -12), CTOD("12/24/26")
* the clock: its kinds and its sizes, which do not change from run to run
? VARTYPE(DATE()), VARTYPE(DATETIME()), DATE() = TTOD(DATETIME()), LEN(TIME()), LEN(TIME(1))
? BETWEEN(SECONDS(), 0, 86400), YEAR(DATE()) >= 2024
SET CENTURY ON
? d, t, DTOC(d)
SET DATE BRITISH
? d, SET("DATE"), SET("CENTURY")
SET DATE ANSI
SET CENTURY OFF
? d
SET DATE GERMAN
SET HOURS TO 24
? t
SET SECONDS OFF
? t, TTOC(t, 2)
SET DATE TO AMERICAN
SET HOURS TO 12
SET SECONDS ON
? d, t
? YEAR(CTOD("12/24/26")), YEAR(CTOD("12/24/76"))
SET CENTURY TO 19 ROLLOVER 50
? YEAR(CTOD("12/24/26")), YEAR(CTOD("12/24/76")), YEAR(CTOD("12/24/2026"))
SET CENTURY TO 19
* the host's errors
? d + "x"
? d + d
? d < t
? YEAR(5)
SET CENTURY TO 100
? DATE(2026, 2, 30)
