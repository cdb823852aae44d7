"""Full-screen picture entries of the sample issue, one module each."""
