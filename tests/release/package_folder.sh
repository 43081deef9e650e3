# Sourced by the package's tests: fail (a FAIL line, and the test fails at
# its end) and, from the folder named in LAID_OUT, the name of the package
# folder Trovane-<version>/ it holds in $package (the test ends when there
# is none).
failed=0
fail() { echo "FAIL: $*"; failed=1; }

package=$(cd "$LAID_OUT" && ls -d Trovane-*/ | head -n 1)
package=${package%/}
[ -n "$package" ] || { echo "no package in $LAID_OUT"; exit 1; }
