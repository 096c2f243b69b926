"""The verdicts of a real-window test: one line per check, PASS or FAIL!,
and the totals with the exit status at the end."""


class Verdicts:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"PASS   {name}")
        else:
            self.failed += 1
            print(f"FAIL!  {name}: {detail}")
            self.failed_with(name)
        return ok

    def failed_with(self, name):
        """What else a failure leaves behind; nothing here."""

    def summary(self):
        """Prints the totals and gives the exit status."""
        print(f"Totals: {self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 else 1
