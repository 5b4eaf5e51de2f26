# Entry points. Each target installs what is missing first, so a fresh
# Debian machine needs nothing but `make`.
PACKAGES := cmake g++ pkg-config libbox2d-dev libsdl2-dev libsdl2-image-dev \
            libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev nlohmann-json3-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang-format
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build release test asan-test bench run playtest format format-check clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages: $$missing"; \
	    if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi; \
	    $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: build
	ctest --preset debug -j $(JOBS)

asan-test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: release
	./build/release/bench/skyquill_bench

run: release
	./build/release/app/skyquill

# The built-in player on every level, 20 seeds each (a few minutes).
playtest: release
	./build/release/app/skyquill --headless --playtest

# The committed .clang-format is the house style; CI refuses a change that drifts from it.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build

# The window's figures under a virtual X server (needs xvfb and python3): cores
# used on the menu and in a level, peak memory beside a bare SDL2 window, time
# to the first drawn frame; docs/PERFORMANCE.md keeps them.
.PHONY: bench-window
bench-window: release
	@command -v xvfb-run >/dev/null || { echo "bench-window needs xvfb-run (apt-get install xvfb)"; exit 1; }
	xvfb-run -a -s "-screen 0 1280x720x24" python3 bench/window/measure.py build/release
