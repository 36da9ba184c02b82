# The three commands: `make run` (the program alone), `make check` (the fast inner loop) and
# `make test` (everything CI runs). Everything else is CMake's.
# `make fuzz` fuzzes every target for FUZZ_SECONDS each, all at once; `make package` makes the
# Debian package in a build folder of its own, with only what building the package needs.
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
FUZZ_SECONDS ?= 600
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The window and terminal tests drive a real program as a user would, with a user's time limits;
# under the sanitizers each frame costs several times as much, so a third as many run at once.
ASAN_DESKTOP_JOBS ?= $(shell j=$$(( $(JOBS) / 3 )); [ $$j -ge 2 ] && echo $$j || echo 2)
HAVE_CLANG := $(shell command -v clang++ >/dev/null 2>&1 && echo yes)

.PHONY: deps run-deps package-deps configure build run check test package asan-test fuzz-build fuzz-replay fuzz web web-test web-bench clean

deps:
	@bash tools/install-deps.sh

run-deps:
	@bash tools/install-deps.sh run

package-deps:
	@bash tools/install-deps.sh package

configure: deps
	@cmake -S . -B $(BUILD) -DQUILLOW_WERROR=ON -DQUILLOW_TESTS=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what running needs: the program alone, and no test tools installed. A build folder the tests
# made already keeps its tests; a new one is made without them.
run: run-deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DQUILLOW_WERROR=ON -DQUILLOW_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quillow
	@mkdir -p lists
	@cd lists && ../$(BUILD)/quillow

# The headless tests alone: the core, word-list and front-end binaries and the source checks; no
# X server, no tmux, no run of the real program, no soak. Builds only what they need and installs
# nothing: the packages are installed by `make configure` (and `make test`), which it runs only
# where no build folder with the tests is configured yet.
check:
	@grep -qs '^QUILLOW_TESTS:BOOL=ON$$' $(BUILD)/CMakeCache.txt || $(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target quillow_headless_tests
	@cd $(BUILD) && ctest -L headless --output-on-failure -j $(JOBS)

# The binaries just linked are pushed to the disk before the timed tests start (sync), so that
# their writing-back does not hold up the first tests' files and windows.
test: build
	@sync
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory asan-test fuzz-replay web-test

# The Debian package, build-package/quillow_<version>_<arch>.deb, for the program installed
# under /usr: the program and its desktop files, without the tests and their toolchain, built
# with Debian's hardening flags. `make package QUILLOW_MAINTAINER="Name <address>"` names the
# maintainer, and the build folder keeps it.
package: package-deps
	@cmake -S . -B $(PACKAGE_BUILD) -DQUILLOW_WERROR=ON -DQUILLOW_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr -DQUILLOW_DEBIAN_FLAGS=ON $(if $(QUILLOW_MAINTAINER),"-DQUILLOW_MAINTAINER=$(QUILLOW_MAINTAINER)") >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target quillow quillow_desktop_files
	@cd $(PACKAGE_BUILD) && cpack -G DEB

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -DQUILLOW_WERROR=ON -DQUILLOW_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target quillow_tests
	@sync
	@cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS) -LE desktop
	@cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(ASAN_DESKTOP_JOBS) -L desktop

fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzz target over its committed corpus, once: the regression replay.
ifeq ($(HAVE_CLANG),yes)
fuzz-replay: fuzz-build
	@cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)
else
fuzz-replay:
	@echo "clang++ not found: fuzz corpus replay skipped"
endif

fuzz: fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The program as a web page in build-web/ (index.html, the program's .js and .wasm, the manifest,
# the icons and the service worker), built with Debian's emscripten; any static server serves it.
# emscripten's tools are Node scripts that take acorn from Debian's Node modules.
web: deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DQUILLOW_WEB=ON -DQUILLOW_TESTS=ON -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# The core and list tests compiled to wasm under Node, and the page in Chromium (playwright-core
# installed into build-web/e2e/ by npm from its lock file).
web-test: web
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target quillow_web_tests quillow_page_check
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)

# The page's benchmark beside an empty canvas page: first frame, key to frame, size with brotli.
web-bench: web
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target quillow_page_check
	@cd $(WEB_BUILD)/e2e && node measure_page.mjs .. $(CURDIR)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD)
