# The two commands of the README, and the rest of the daily loop.
BUILD ?= build
# The same tree with AddressSanitizer, UndefinedBehaviorSanitizer and the leak checker.
SAN_BUILD ?= build-asan
# The browser build, beside them.
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)

# Leaks are reported for everything but what a system library keeps for itself, each such case
# named in tests/lsan.supp.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
          UBSAN_OPTIONS=print_stacktrace=1 \
          LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: game deps configure build content run check test sanitize-build test-sanitized bench contact-sheet clean
.PHONY: record-numbers
.PHONY: package screenshots

# A bare make builds the game and its content, as make run does.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vostrik content

# Playing needs only the "play" group; every other target installs the groups it uses itself.
deps:
	@bash scripts/install-deps play

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

# The game with the suite and the benchmarks.
build: deps
	@bash scripts/install-deps test bench
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVOSTRIK_TESTS=ON \
	       -DVOSTRIK_WEB_BUILD_DIR=$(abspath $(WEB_BUILD)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The generated pictures and sounds alone, for a build that reads them from here.
content: configure
	@cmake --build $(BUILD) -j $(JOBS) --target content

run: game
	cd $(BUILD) && ./vostrik

# The quick loop, under a minute once built (about 40 s of processor time): the tests labelled
# unit, which leave out the soak, the real binary under Xvfb, the package and the browser.
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# The seeded run's digest written again, after a change to a rule of the game made on purpose;
# commit tests/web/same_numbers.sha256 with the change.
record-numbers: build
	@cmake --build $(BUILD) --target record-numbers

# The full gate, installing every group: every test on the normal build but the browser's; the
# unit tests and the soak again under the sanitizers; then the browser build and its checks.
test: build
	@bash scripts/install-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE web
	@grep -h '^soak:' $(BUILD)/Testing/Temporary/LastTest.log || true
	@$(MAKE) --no-print-directory test-sanitized
	@$(MAKE) --no-print-directory test-web
	@$(MAKE) --no-print-directory test-windows

# Only the test binary and the seeded run, with what they link: they read the content the normal
# build generated. The generator is built here too, since it writes the window icon's source that
# the game links, but the content is not made again and the benchmarks are not built. -O1 with
# line tables compiles in about half the time of -O2 -g and still gives every report its file and
# line.
sanitize-build: content
	@cmake -S . -B $(SAN_BUILD) -DVOSTRIK_SANITIZE=ON -DVOSTRIK_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	       -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
	       -DVOSTRIK_CONTENT_BUILD_DIR=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target vostrik_tests vostrik_same_numbers

# The unit tests and the soak; the real binary, the package and the browser stay with the normal
# build.
test-sanitized: sanitize-build
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -L 'unit|soak'
	@grep -h '^soak:' $(SAN_BUILD)/Testing/Temporary/LastTest.log || true

bench: build
	cd $(BUILD) && ./bench/vostrik_bench

contact-sheet: content
	@cmake --build $(BUILD) --target contact-sheet
	@echo "$(BUILD)/contact-sheet.png"

# The Debian package, $(BUILD)/vostrik_<version>_<arch>.deb: the same bytes from the same commit
# built with the same compiler and Debian packages.
package: game
	@bash scripts/install-deps package
	@cmake --build $(BUILD) --target deb

# The README's and the metainfo's pictures, taken from the real game on a virtual display.
screenshots: game
	@bash scripts/install-deps test
	@bash scripts/screenshots $(BUILD)/vostrik docs/screenshots

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# The game in the browser: web/ builds it into build-web/, where the SDL libraries built for wasm
# are kept so the next build reuses them; tests/web/ checks it against the desktop build.
.PHONY: web serve-web test-web clean-web

web: configure
	@bash scripts/install-deps web
	@cmake --build $(BUILD) --target content window-icon -j $(JOBS)
	@JOBS=$(JOBS) bash web/build $(WEB_BUILD) $(BUILD)/content

serve-web: web
	node web/serve.mjs $(WEB_BUILD) 8080

test-web: build web
	@bash scripts/install-deps web-test
	cd $(BUILD) && ctest --output-on-failure -L web

clean-web:
	rm -rf $(WEB_BUILD)

# The game for Windows: windows/build cross-builds it with mingw-w64 into build-windows/, where
# vostrik.exe, Vostrik-<version>-windows-x64.zip and the SDL libraries built for Windows are kept;
# the content and icons come from the desktop build. test-windows runs the unit suite and the game
# under wine on one virtual display, each test in its own wine process.
WIN_BUILD ?= build-windows
.PHONY: windows test-windows clean-windows

windows: configure
	@bash scripts/install-deps windows
	@cmake --build $(BUILD) --target content window-icon -j $(JOBS)
	@JOBS=$(JOBS) bash windows/build $(WIN_BUILD) $(BUILD)

# The seeded numbers are compared with the desktop build's, so that is built too.
test-windows: build windows
	@bash scripts/install-deps test windows
	@VOSTRIK_TESTS=ON JOBS=$(JOBS) bash windows/build $(WIN_BUILD) $(BUILD) all
	cd $(WIN_BUILD)/cmake && WINEPREFIX=$(abspath $(WIN_BUILD))/wine \
	  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS) -L windows
	@grep -h '^soak:' $(WIN_BUILD)/cmake/Testing/Temporary/LastTest.log || true

clean-windows:
	rm -rf $(WIN_BUILD)
