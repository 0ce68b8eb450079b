/** A call with an argument outside what the operation accepts; names the parameter and the value. */
export class ArgumentError extends TypeError {
  readonly paramName: string;
  readonly value: unknown;

  constructor(paramName: string, value: unknown, reason: string) {
    super(`Invalid argument ${paramName} (${JSON.stringify(value)}): ${reason}`);
    this.name = 'ArgumentError';
    this.paramName = paramName;
    this.value = value;
  }
}
