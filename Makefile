# The two commands of the README, and the rest of the daily loop.
BUILD ?= build
# The same tree with AddressSanitizer, UndefinedBehaviorSanitizer and the leak checker.
SAN_BUILD ?= build-asan
# The browser build, beside them.
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)

# Leaks are reported for everything but what a system library keeps for itself, each such case
# named in tests/lsan.supp. The leak checker names each thread and range it scans at exit, which a
# failed test's log then shows.
# __tls_get_addr is not watched: this toolchain's sanitizer takes a thread-local block that malloc
# happened to place 16 bytes past a page boundary (libLLVM's, under Mesa) for an old glibc's,
# reads the allocator's own header before it as the block's bounds, and its leak check crashes
# scanning from near address 0. Thread-local blocks are still scanned: the leak checker counts
# everything the dynamic linker allocates as reachable.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0 \
          UBSAN_OPTIONS=print_stacktrace=1 \
          LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0:log_threads=1

.PHONY: game deps deps-all configure build content run check test test-desktop sanitize-build test-sanitized bench
.PHONY: startup-ratio
.PHONY: contact-sheet clean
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
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVOSTRIK_TESTS=ON >/dev/null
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

# The seeded runs' digests written again, after a change to a rule of the game made on purpose;
# commit tests/same_numbers/same_numbers.sha256 and loop_numbers.sha256 with the change.
record-numbers: build
	@cmake --build $(BUILD) --target record-numbers

# The full gate, installing every group, in stages whose times it prints at the end: every test
# of the normal build; the unit tests and the soak again under the sanitizers; the browser build
# and its checks; the Windows build and its checks under wine; the arm64 build and its checks under
# qemu.
test:
	@bash scripts/gate "install=deps-all" "desktop build=build" "desktop suite=test-desktop" \
	  "sanitizers=test-sanitized" "browser=test-web" "windows=test-windows" "arm64=test-arm64"

deps-all:
	@bash scripts/install-deps

test-desktop: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@grep -h '^soak:' $(BUILD)/Testing/Temporary/LastTest.log || true

# Only the test binary and the seeded runs, with what they link: they read the content the normal
# build generated. The generator is built here too, since it writes the window icon's source that
# the game links, but the content is not made again and the benchmarks are not built. -O1 with
# line tables compiles in about half the time of -O2 -g and still gives every report its file and
# line.
sanitize-build: content
	@cmake -S . -B $(SAN_BUILD) -DVOSTRIK_SANITIZE=ON -DVOSTRIK_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	       -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
	       -DVOSTRIK_CONTENT_BUILD_DIR=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target vostrik_tests vostrik_same_numbers vostrik_loop_numbers

# The unit tests and the soak; the real binary, the package and the browser stay with the normal
# build.
test-sanitized: sanitize-build
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -L 'unit|soak'
	@grep -h '^soak:' $(SAN_BUILD)/Testing/Temporary/LastTest.log || true

bench: build
	cd $(BUILD) && ./bench/vostrik_bench

# The game's start-up against a bare SDL window, and one drawing a small picture, on a virtual
# display, from exec to the first presented frame, started in turn STARTUP_RUNS times: a measure
# to read, not a test.
STARTUP_RUNS ?= 40
startup-ratio: build
	@bash bench/startup/startup_ratio.sh $(BUILD) $(STARTUP_RUNS)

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

# The other platforms, cross-built from the same project by scripts/cross-build: each build folder
# holds what a player gets at its top and the compiler's tree in cmake/, whose CTest runs that
# platform's checks. The SDL libraries built for them are kept in this machine's cache
# (~/.cache/vostrik), so later builds and clean clones reuse them. The content and the icon come
# from the desktop build's generator.
.PHONY: web serve-web bench-web test-web clean-web windows test-windows clean-windows
WIN_BUILD ?= build-windows

# build-web/: index.html, vostrik.js, vostrik.wasm, vostrik.data, the manifest, the icons, sw.js and
# vostrik-web.zip.
web: configure
	@bash scripts/install-deps web
	@cmake --build $(BUILD) --target content window-icon -j $(JOBS)
	@JOBS=$(JOBS) bash scripts/cross-build web $(WEB_BUILD) $(BUILD) all

serve-web: web
	node web/serve.mjs $(WEB_BUILD) 8080

# The arena's frame rate against a page that only clears a WebGL canvas of its size, in Chromium,
# Firefox and WebKit in turn, with the machine's load: a measure to read, not a test. ARGS=--costs
# adds where the arena's frame time goes in each.
bench-web: web
	@bash scripts/install-deps web-test
	xvfb-run -a -s "-screen 0 1920x1080x24" node bench/web/frame_cost.mjs $(WEB_BUILD) $(ARGS)

# The seeded numbers are compared with the desktop build's, so that is built with its tests too.
# The browser engines the page was played in are named, with their versions, at the end.
test-web: build
	@bash scripts/install-deps web web-test
	@VOSTRIK_TESTS=ON JOBS=$(JOBS) bash scripts/cross-build web $(WEB_BUILD) $(BUILD) all
	cd $(WEB_BUILD)/cmake && ctest --output-on-failure -j $(JOBS) -L web
	@grep -hE '^(chromium|firefox|webkit): (Chromium|Firefox|WebKitGTK) ' $(WEB_BUILD)/cmake/Testing/Temporary/LastTest.log || true

clean-web:
	rm -rf $(WEB_BUILD)

# build-windows/: vostrik.exe and Vostrik-<version>-windows-x64.zip. test-windows runs the unit
# suite in a few wine processes, the soak, the seeded numbers and the unpacked game under wine on
# one virtual display.
windows: configure
	@bash scripts/install-deps windows
	@cmake --build $(BUILD) --target content window-icon -j $(JOBS)
	@JOBS=$(JOBS) bash scripts/cross-build windows $(WIN_BUILD) $(BUILD) zip

test-windows: build
	@bash scripts/install-deps test windows
	@VOSTRIK_TESTS=ON JOBS=$(JOBS) bash scripts/cross-build windows $(WIN_BUILD) $(BUILD) all
	cd $(WIN_BUILD)/cmake && WINEPREFIX=$(abspath $(WIN_BUILD))/wine JOBS=$(JOBS) \
	  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS) -L windows
	@grep -h '^soak:' $(WIN_BUILD)/cmake/Testing/Temporary/LastTest.log || true

clean-windows:
	rm -rf $(WIN_BUILD)

# arm64 Linux (Raspberry Pi OS and other 64-bit ARM Debian), cross-built here against Debian's arm64
# libraries, which scripts/install-deps arm64 fetches into this machine's cache without installing
# them. build-arm64/: vostrik_<version>_arm64.deb. test-arm64 runs under qemu-aarch64-static: the
# seeded numbers, the package's checks and its game started to the title on a virtual display.
.PHONY: package-arm64 test-arm64 clean-arm64
ARM64_BUILD ?= build-arm64

package-arm64: configure
	@bash scripts/install-deps package arm64
	@cmake --build $(BUILD) --target content window-icon -j $(JOBS)
	@JOBS=$(JOBS) bash scripts/cross-build arm64 $(ARM64_BUILD) $(BUILD) deb

test-arm64: configure
	@bash scripts/install-deps test package arm64
	@cmake --build $(BUILD) --target content window-icon -j $(JOBS)
	@VOSTRIK_TESTS=ON JOBS=$(JOBS) bash scripts/cross-build arm64 $(ARM64_BUILD) $(BUILD) vostrik vostrik_same_numbers
	cd $(ARM64_BUILD)/cmake && ctest --output-on-failure -j $(JOBS) -L arm64

clean-arm64:
	rm -rf $(ARM64_BUILD)
