# Entry points. Each target installs what is missing first, so a fresh
# Debian machine needs nothing but `make`. Box2D is compiled from Debian's
# source package, which `make deps` fetches into build/deps.
PACKAGES := cmake g++ pkg-config dpkg-dev libsdl2-dev libsdl2-image-dev \
            libsdl2-ttf-dev libfontconfig-dev libx11-dev nlohmann-json3-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-comfortaa clang-format python3 \
            librsvg2-bin file lintian appstream desktop-file-utils
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build release test asan-test bench run playtest format format-check clean package install

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages: $$missing"; \
	    if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi; \
	    $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
	@bash cmake/box2d-source.sh build/deps

build: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Every test: the suite, the browser build's runner under node (web-check),
# then the game in a browser (web-test, further down).
test: build
	ctest --preset debug -j $(JOBS)
	$(MAKE) --no-print-directory web-check
	$(MAKE) --no-print-directory web-test

asan-test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every figure beside its budget: the microbenchmarks, whole headless runs,
# then the window under a virtual X server.
bench: release bench-deps
	ctest --preset release -R samerun -j $(JOBS)
	./build/release/bench/skyquill_bench --benchmark_out=build/release/bench/figures.json --benchmark_out_format=json
	python3 bench/budgets.py build/release/bench/figures.json
	bash bench/figures.sh
	$(MAKE) --no-print-directory bench-window

run: release
	./build/release/app/skyquill

# The Debian package, build/release/skyquill_<version>_<arch>.deb, for
# `apt-get install ./build/release/skyquill_*.deb`.
package: release
	cd build/release && cpack -G DEB

# The release installed under PREFIX (the program in PREFIX/games); DESTDIR
# stages it elsewhere, as a distribution's packaging does.
PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)

# The built-in player on every level, 20 seeds each (a few minutes).
playtest: release
	./build/release/app/skyquill --headless --playtest

# The committed .clang-format is the house style; CI refuses a change that drifts from it.
format: deps web-lint-deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	$(WEB_LINT_MODULES)/.bin/prettier --write --log-level warn $(WEB_JS)

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build

# The browser build: the same CMake project under the `web` preset
# (emscripten's toolchain, build/web-build), with emscripten, Box2D's sources
# and nlohmann_json's headers in build/web-deps; nothing above needs them.
.PHONY: deps-web web-configure web-check same-run
WEB_DEPS := build/web-deps
WEB_SITE := build/web

deps-web:
	bash cmake/web-deps.sh $(WEB_DEPS)

web-configure: deps-web
	cmake --preset web -DSKYQUILL_WEB_DEPS=$(CURDIR)/$(WEB_DEPS) -DSKYQUILL_WEB_SITE=$(CURDIR)/$(WEB_SITE) >/dev/null

# The engine, the game and the app compiled to WebAssembly, app's headless
# runner playing their scenes under node.
web-check: web-configure
	cmake --build --preset web -j $(JOBS)
	ctest --preset web -j $(JOBS)

# The same runs (tests/samerun) on the desktop's build and under node with the
# browser's, trace by trace: which part and where.
same-run: build web-configure
	cmake --build --preset web -j $(JOBS) --target skyquill_headless
	python3 tests/samerun/compare.py build/debug $$(command -v node) build/web-build/app/web/skyquill_headless.js build/same-run

# libFuzzer on each reader of outside input, FUZZ_SECONDS each (clang from
# Debian, with ASan and UBSan). New inputs gather in build/fuzz/work/; an
# input that crashes is saved in fuzz/corpus/<target>/, which `make test`
# replays: keep it there once mended.
FUZZ_TARGETS := scene_loader preference_reader settings_reader script_parser sound_recipe svg_precheck
FUZZ_SECONDS ?= 60
.PHONY: fuzz soak

fuzz: deps
	@$(MAKE) --no-print-directory deps PACKAGES="clang-16 libclang-rt-16-dev"
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 \
	    -DSKYQUILL_SANITIZE=ON -DSKYQUILL_FUZZ=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@mkdir -p build/fuzz/seeds/sound_recipe && cp assets/sounds.json build/fuzz/seeds/sound_recipe/
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p build/fuzz/work/$$t; echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	    seeds=$$(case $$t in script_parser) echo tests/harness;; sound_recipe) echo build/fuzz/seeds/sound_recipe;; \
	        svg_precheck) echo assets/sprites/*/ tests/platform/data/sprites;; esac); \
	    ./build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        -artifact_prefix=fuzz/corpus/$$t/crash- -create_missing_dirs=1 build/fuzz/work/$$t fuzz/corpus/$$t $$seeds \
	        2>build/fuzz/work/$$t.log || { tail -40 build/fuzz/work/$$t.log; exit 1; }; \
	    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" build/fuzz/work/$$t.log; \
	done

# The long forms of the crash and play tests: a saving process killed 200
# times, and each level played for 30 minutes of game time with the built-in
# player, under ASan+UBSan (no report may appear) and in a release build (the
# live heap must stay flat after the first minute), then 60 browser tabs
# closed as they save beside one that stays open. `make test` runs the
# short forms.
soak: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target skyquill_engine_tests skyquill_app_tests
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target skyquill_app_tests
	SKYQUILL_SOAK=1 ./build/asan/tests/skyquill_engine_tests --gtest_filter='*Soak*'
	SKYQUILL_SOAK=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ./build/asan/tests/skyquill_app_tests --gtest_filter='*LevelSoak*'
	SKYQUILL_SOAK=1 ./build/release/tests/skyquill_app_tests --gtest_filter='*LevelSoak*'
	SKYQUILL_SOAK=1 WEB_TEST_FILTER='tabs closed as they save' $(MAKE) --no-print-directory web-test

# The game in the browser: build/web holds the whole site (page, module,
# sprites, font, icons, manifest, service worker, and their brotli and gzip
# copies); serve-web serves it on WEB_HOST (127.0.0.1, where browsers allow
# the service worker, sharing and the clipboard; 0.0.0.0 to try it from a
# phone on the same network) with those copies and the cache headers a host
# should send (tools/serve-web.py).
.PHONY: web serve-web web-test web-test-deps web-bench
WEB_PORT ?= 8765
WEB_HOST ?= 127.0.0.1
WEB_SITE_PACKAGES := fonts-comfortaa fonttools python3-brotli librsvg2-bin

web: web-configure
	@missing=$$(for p in $(WEB_SITE_PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; fi; \
	    $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; fi
	cmake --build --preset web -j $(JOBS) --target web_site

serve-web: web
	python3 tools/serve-web.py --host $(WEB_HOST) --port $(WEB_PORT) $(WEB_SITE)

# The page in Debian's Chromium and Firefox ESR (headless) through
# puppeteer-core, on a phone-sized touch screen; never downloads a browser.
# WEB_TEST_ENGINES=chromium (or firefox) runs one.
WEB_TEST_MODULES := build/web-test
# The desktop build records the runs the page's replays are compared with.
web-test: web-test-deps web
	cmake --preset debug >/dev/null && cmake --build --preset debug -j $(JOBS) --target skyquill
	PUPPETEER_SKIP_DOWNLOAD=1 node tests/web/browser-test.mjs $(WEB_SITE) $(WEB_TEST_MODULES)/node_modules
	PUPPETEER_SKIP_DOWNLOAD=1 node tests/web/publish-test.mjs $(WEB_SITE) $(WEB_TEST_MODULES)/node_modules

web-test-deps:
	@command -v chromium >/dev/null && command -v firefox-esr >/dev/null || { if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; fi; \
	    $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq chromium firefox-esr; }
	@[ -f $(WEB_TEST_MODULES)/node_modules/puppeteer-core/package.json ] || { mkdir -p $(WEB_TEST_MODULES) && \
	    cd $(WEB_TEST_MODULES) && echo '{"private":true}' >package.json && \
	    PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@24; }

# The browser build's figures beside their budgets (size, frame times under
# CPU throttling at a phone's pixel ratio, a quick swipe's flaps, slow 4G
# loads, Lighthouse's scores from npm's lighthouse in build/web-bench) and
# the phone-sized picture in docs/screenshots/web.png.
WEB_BENCH_MODULES := build/web-bench
web-bench: web-test-deps web
	@[ -f $(WEB_BENCH_MODULES)/node_modules/lighthouse/package.json ] || { mkdir -p $(WEB_BENCH_MODULES) && \
	    cd $(WEB_BENCH_MODULES) && echo '{"private":true}' >package.json && \
	    npm install --no-audit --no-fund --silent lighthouse@12; }
	node bench/web/measure.mjs $(WEB_SITE) $(WEB_TEST_MODULES)/node_modules docs/screenshots/web.png \
	    $(WEB_BENCH_MODULES)/node_modules

# The page's and the tools' JavaScript: prettier's format (.prettierrc) and
# eslint's rules (eslint.config.mjs), from npm into build/web-lint; exact
# versions, since a newer prettier may format otherwise.
.PHONY: web-lint web-lint-deps
WEB_LINT_MODULES := build/web-lint/node_modules
WEB_JS = $(shell git ls-files '*.js' '*.mjs')

web-lint: web-lint-deps
	$(WEB_LINT_MODULES)/.bin/prettier --check $(WEB_JS)
	NODE_PATH=$(CURDIR)/$(WEB_LINT_MODULES) $(WEB_LINT_MODULES)/.bin/eslint --max-warnings 0 $(WEB_JS)

web-lint-deps:
	@[ -f $(WEB_LINT_MODULES)/prettier/package.json ] && [ -f $(WEB_LINT_MODULES)/eslint/package.json ] || \
	    { mkdir -p build/web-lint && cd build/web-lint && echo '{"private":true}' >package.json && \
	    npm install --no-audit --no-fund --silent prettier@3.10.3 eslint@9.39.5 @eslint/js@9.39.5 globals@16.5.0; }

# The window's figures under a virtual X server (needs xvfb and python3): cores
# used on the menu and in a level, peak memory beside a bare SDL2 window, time
# to the first drawn frame; docs/PERFORMANCE.md keeps them.
.PHONY: bench-deps bench-window
bench-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="python3 time xvfb xauth"

bench-window: release bench-deps
	xvfb-run -a -s "-screen 0 1280x720x24" python3 bench/window/measure.py build/release
