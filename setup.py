"""Builds the package molstruct with the project's CMake: the extensions and the libraries they
link are installed into a staging prefix and copied into the package folder, where the
extensions find the libraries beside themselves."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(molstruct VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extensions(self):
        build = Path(self.build_temp).resolve() / "cmake"
        stage = Path(self.build_temp).resolve() / "stage"
        package = Path(self.build_lib).resolve() / "molstruct"
        shutil.rmtree(stage, ignore_errors=True)
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        f"-DPython3_EXECUTABLE={sys.executable}", "-DMOLSTRUCT_BUILD_TESTS=OFF",
                        "-DMOLSTRUCT_BUILD_BENCH=OFF", "-DMOLSTRUCT_PYTHON_INSTALL_DIR=python",
                        f"-DCMAKE_INSTALL_PREFIX={stage}", "-DCMAKE_INSTALL_LIBDIR=lib"],
                       check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 2))
        subprocess.run(["cmake", "--build", str(build), "-j", jobs], check=True)
        subprocess.run(["cmake", "--install", str(build)], check=True, stdout=subprocess.DEVNULL)
        package.mkdir(parents=True, exist_ok=True)
        for extension in (stage / "python" / "molstruct").glob("_molstruct*.so"):
            shutil.copy2(extension, package)
        for library in (stage / "lib").glob("libmolstruct*.so.*"):
            if re.search(r"\.so\.[0-9]+$", library.name):  # the name the extensions ask for
                shutil.copy2(library, package, follow_symlinks=True)


setup(
    version=project_version(),
    packages=["molstruct"],
    package_dir={"molstruct": "python/molstruct"},
    ext_modules=[Extension("molstruct._molstruct", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
