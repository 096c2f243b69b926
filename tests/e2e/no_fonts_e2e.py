"""The window where no font is installed: it still opens, and says on
standard error why every text would be a row of boxes.
    no_fonts_e2e.py --binary build/default/app/lumidrom
"""
import argparse
import os
import subprocess
import sys
import tempfile
import threading

EMPTY_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig></fontconfig>
"""
MESSAGE = "lumidrom: es ist keine Schrift installiert"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    binary = parser.parse_args().binary
    wait = float(os.environ.get("LUMIDROM_E2E_WAIT", "60"))
    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "leer.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(EMPTY_FONTCONFIG)
        env = dict(os.environ, FONTCONFIG_FILE=config, QT_QPA_PLATFORM="offscreen")
        process = subprocess.Popen([binary], stderr=subprocess.PIPE, env=env, text=True)
        watchdog = threading.Timer(wait, process.kill)
        watchdog.start()
        try:
            said = False
            for line in process.stderr:
                if line.startswith(MESSAGE):
                    said = True
                    break
            running = process.poll() is None
        finally:
            watchdog.cancel()
            process.kill()
            process.wait()
    if not said:
        print(f"FAIL: no message starting with {MESSAGE!r} on standard error")
        return 1
    if not running:
        print("FAIL: the window did not stay open after the message")
        return 1
    print("PASS: the window without fonts opens and names the missing fonts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
